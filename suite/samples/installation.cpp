#include "installation.h"

#include <windows.h>

#include <shlwapi.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "win/handle.h"
#include "win/path.h"
#include "win/process.h"
#include "win/registry.h"
#include "win/strings.h"

namespace samples {
namespace {

constexpr wchar_t kToolsKey[] = L"Software\\Havrel\\SampleTools\\";
constexpr wchar_t kUpdaterKey[] = L"Software\\Havrel\\Updrel\\UpdateCfg\\";
constexpr DWORD kCloseTimeoutMs = 3000;

bool IsIdCharacter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
           c == L'_';
}

bool WriteVersionFile(const std::wstring& path, const std::wstring& version) {
    const std::wstring text = win::Format(L"\uFEFF<!--Ostraskin ver=\"%s\"-->\n", version);
    const auto file = win::AdoptHandle(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    return file &&
           ::WriteFile(file.get(), text.data(), text.size() * sizeof(wchar_t), &written, nullptr);
}

bool RemoveFile(const std::wstring& path) {
    return ::DeleteFileW(path.c_str()) || !win::PathExists(path);
}

std::vector<HWND> ToolWindows() {
    std::vector<HWND> windows;
    HWND window = nullptr;
    while ((window = ::FindWindowExW(nullptr, window, kToolWindowClass, nullptr))) {
        windows.push_back(window);
    }
    return windows;
}

win::UniqueHandle ProcessOf(HWND window) {
    DWORD id = 0;
    ::GetWindowThreadProcessId(window, &id);
    return win::UniqueHandle(
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, id));
}

bool RunsProgram(const win::UniqueHandle& process, const std::wstring& program) {
    // A longer path does not fit, and is another program anyway.
    std::wstring path(program.size() + 1, L'\0');
    DWORD length = path.size();
    return ::QueryFullProcessImageNameW(process.get(), 0, path.data(), &length) &&
           win::EqualsNoCase(path.substr(0, length), program);
}

}  // namespace

std::optional<Installation> Installation::Of(std::wstring suiteFolder, std::wstring ids) {
    if (ids.empty() || !std::ranges::all_of(ids, IsIdCharacter)) {
        return std::nullopt;
    }
    return Installation(std::move(suiteFolder), std::move(ids));
}

Installation::Installation(std::wstring suiteFolder, std::wstring ids)
    : suiteFolder_(std::move(suiteFolder)), ids_(std::move(ids)) {}

bool Installation::Install(const std::wstring& version) const {
    CloseRunningCopies();
    ::CreateDirectoryW(Folder().c_str(), nullptr);
    return ::CopyFileW(Payload().c_str(), File(L".exe").c_str(), FALSE) &&
           WriteVersionFile(File(L".ver"), version) &&
           win::RegKey::Create(HKEY_LOCAL_MACHINE, kUpdaterKey + ids_).WriteString(L"ver", version);
}

bool Installation::Register(bool notifiesPage) const {
    // The payload does the uninstalling, since a running program cannot delete its own file.
    const std::wstring command =
        win::Format(L"\"%s\" /uninstall=%s%s", Payload(), ids_, notifiesPage ? L" /notify" : L"");
    const auto key = win::RegKey::Create(HKEY_LOCAL_MACHINE, kToolsKey + ids_);
    return key.WriteString(L"InstallDir", Folder()) && key.WriteString(L"UninstallString", command);
}

void Installation::CloseRunningCopies() const {
    for (const HWND window : ToolWindows()) {
        const win::UniqueHandle process = ProcessOf(window);
        if (process && RunsProgram(process, File(L".exe"))) {
            ::PostMessageW(window, WM_CLOSE, 0, 0);
            win::WaitFor(process, kCloseTimeoutMs);
        }
    }
}

bool Installation::Unregister() const {
    const LSTATUS status = ::SHDeleteKeyW(HKEY_LOCAL_MACHINE, (kToolsKey + ids_).c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool Installation::Uninstall() const {
    CloseRunningCopies();
    return RemoveFile(File(L".exe")) && RemoveFile(File(L".ver")) && Unregister();
}

std::wstring Installation::Folder() const {
    return win::JoinPath(suiteFolder_, L"Tools");
}

std::wstring Installation::File(std::wstring_view extension) const {
    return win::JoinPath(Folder(), ids_).append(extension);
}

std::wstring Installation::Payload() const {
    return win::JoinPath(suiteFolder_, L"Packages\\SampleTool.exe");
}

}  // namespace samples
