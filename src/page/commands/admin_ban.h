#pragma once

#include <string>

namespace kitbay {

// Asks the suite's software manager. False while that library is missing or not trusted.
bool IsToolBannedByAdmin(const std::wstring& toolName);

}  // namespace kitbay
