// What kind of Windows and of machine this is.
#pragma once

#include <string_view>

namespace kitbay {

// Version 5.x, version 5.1 or 5.2, and version 5.1.
bool IsWindowsXpFamily();
bool IsWindowsXpOr2003();
bool IsWindowsXP();

// Whether a list such as "x86, x64, arm64" names this machine. An empty list names every machine.
bool MatchArchitecture(std::wstring_view list);

}  // namespace kitbay
