#include "install/processes.h"

#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <utility>

#include "win/library.h"
#include "win/path.h"
#include "win/process.h"
#include "win/strings.h"

namespace kitbay {
namespace {

constexpr DWORD kLongestPath = 1024;
constexpr USHORT kCommandLineLimitBytes = 1024;

// Windows names a process's image by where the file really lies, whatever junction or substituted
// drive it was started through.
std::wstring FinalPath(const std::wstring& path) {
    constexpr std::wstring_view kDevicePrefix = LR"(\\?\)";
    const auto file =
        win::AdoptHandle(::CreateFileW(path.c_str(), 0, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    wchar_t buffer[kLongestPath];
    const DWORD length =
        file ? ::GetFinalPathNameByHandleW(file.get(), buffer, kLongestPath, VOLUME_NAME_DOS) : 0;
    const std::wstring_view found(buffer, length < kLongestPath ? length : 0);
    const bool isOnDrive =
        found.starts_with(kDevicePrefix) && found.find(L':') == kDevicePrefix.size() + 1;
    return isOnDrive ? std::wstring(found.substr(kDevicePrefix.size())) : path;
}

// The path without links, short (8.3) names, "." and "..".
std::wstring CanonicalPath(const std::wstring& path) {
    std::wstring full = FinalPath(win::FullPath(path));
    if (full.find(L'~') == full.npos) {
        return full;
    }
    wchar_t buffer[kLongestPath];
    const DWORD length = ::GetLongPathNameW(full.c_str(), buffer, kLongestPath);
    return length > 0 && length < kLongestPath ? buffer : full;
}

template <class T>
bool ReadFrom(const win::UniqueHandle& process, const void* address, T* target, size_t count = 1) {
    return ::ReadProcessMemory(process.get(), address, target, count * sizeof(T), nullptr);
}

}  // namespace

std::vector<ProcessEntry> EnumProcessesByName(std::wstring_view exeName) {
    std::vector<ProcessEntry> processes;
    const auto snapshot = win::AdoptHandle(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (bool more = snapshot && ::Process32FirstW(snapshot.get(), &entry); more;
         more = ::Process32NextW(snapshot.get(), &entry)) {
        if (!win::EqualsNoCase(entry.szExeFile, exeName)) {
            continue;
        }
        win::UniqueHandle handle(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION,
                                               FALSE, entry.th32ProcessID));
        if (handle && !win::WaitFor(handle, 0)) {
            processes.push_back({entry.th32ProcessID, std::move(handle)});
        }
    }
    return processes;
}

std::vector<ProcessEntry> EnumProcessesOf(const std::wstring& program) {
    const std::wstring wanted = CanonicalPath(program);
    auto processes = EnumProcessesByName(win::FileName(wanted));
    std::erase_if(processes, [&](const ProcessEntry& process) {
        return !win::EqualsNoCase(GetProcessImagePath(process), wanted);
    });
    return processes;
}

// Asks the kernel rather than the process, which cannot answer while it is still starting.
std::wstring GetProcessImagePath(const ProcessEntry& process) {
    wchar_t buffer[kLongestPath];
    DWORD length = kLongestPath;
    if (!::QueryFullProcessImageNameW(process.handle.get(), 0, buffer, &length)) {
        return {};
    }
    return CanonicalPath(buffer);
}

std::wstring GetProcessCommandLine(const ProcessEntry& process) {
    const auto query = win::FindExport<decltype(::NtQueryInformationProcess)>(
        L"ntdll", "NtQueryInformationProcess");
    const win::UniqueHandle reader(
        ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process.pid));
    PROCESS_BASIC_INFORMATION basic{};
    if (!query || !reader ||
        query(reader.get(), ProcessBasicInformation, &basic, sizeof basic, nullptr) < 0 ||
        !basic.PebBaseAddress) {
        return {};
    }
    // The pointers are the other process's: only their addresses are worked out here.
    RTL_USER_PROCESS_PARAMETERS* parameters = nullptr;
    UNICODE_STRING line{};
    if (!ReadFrom(reader, &basic.PebBaseAddress->ProcessParameters, &parameters) || !parameters ||
        !ReadFrom(reader, &parameters->CommandLine, &line) ||
        line.Length >= kCommandLineLimitBytes) {
        return {};
    }
    std::wstring text(line.Length / sizeof(wchar_t), L'\0');
    return ReadFrom(reader, line.Buffer, text.data(), text.size()) ? text : std::wstring();
}

std::vector<std::wstring> GetProcessModules(const ProcessEntry& process) {
    std::vector<std::wstring> modules;
    const auto snapshot =
        win::AdoptHandle(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process.pid));
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (bool more = snapshot && ::Module32FirstW(snapshot.get(), &entry); more;
         more = ::Module32NextW(snapshot.get(), &entry)) {
        modules.push_back(CanonicalPath(entry.szExePath));
    }
    return modules;
}

bool ProcessHasModule(const ProcessEntry& process, const std::wstring& path) {
    const std::wstring wanted = CanonicalPath(path);
    return std::ranges::any_of(GetProcessModules(process), [&](const std::wstring& module) {
        return win::EqualsNoCase(module, wanted);
    });
}

}  // namespace kitbay
