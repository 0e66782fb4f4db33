// What Windows says about itself and the machine.
#pragma once

#include <windows.h>

#include <string_view>

namespace win {

struct WindowsVersion {
    DWORD major = 0;
    DWORD minor = 0;
    DWORD build = 0;
};

// The true version, whatever the program's manifest admits to. All zero when it cannot be had.
WindowsVersion GetWindowsVersion();

// "x86", "x64" or "arm64": the machine's own kind, not the one that it emulates for this process.
std::wstring_view MachineName();

}  // namespace win
