#pragma once

#include <string>

namespace kitbay {

// Takes a command line from the host. True when it is the tab switch, or names a keyword or a tool
// of the catalogue. Waits up to 5 s for the catalogue.
bool HandlePageCommand(const std::wstring& line);

}  // namespace kitbay
