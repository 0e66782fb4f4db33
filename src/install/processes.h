// Finding other processes and looking into them. What cannot be read is answered as empty.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "win/handle.h"

namespace kitbay {

struct ProcessEntry {
    DWORD pid = 0;
    // Good for waiting and for the image path only. It also keeps `pid` from being given out again.
    win::UniqueHandle handle;
};

// The running processes with that file name which may be opened, in the system's order.
std::vector<ProcessEntry> EnumProcessesByName(std::wstring_view exeName);
// Those that run exactly this file.
std::vector<ProcessEntry> EnumProcessesOf(const std::wstring& program);

std::wstring GetProcessImagePath(const ProcessEntry& process);
// Empty for a 64-bit process, and for a line of 512 characters or more.
std::wstring GetProcessCommandLine(const ProcessEntry& process);
std::vector<std::wstring> GetProcessModules(const ProcessEntry& process);
bool ProcessHasModule(const ProcessEntry& process, const std::wstring& path);

}  // namespace kitbay
