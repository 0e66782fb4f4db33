#include "this_program.h"

#include "win/handle.h"
#include "win/library.h"
#include "win/path.h"
#include "win/strings.h"

namespace samples {

std::wstring ProgramName() {
    return win::FileName(win::ModulePath(nullptr));
}

std::wstring SuiteFolder() {
    return win::ParentFolder(win::ParentFolder(win::ModulePath(nullptr)));
}

void LogStart(std::wstring_view arguments) {
    const std::wstring folder = win::JoinPath(SuiteFolder(), L"Logs");
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const auto log = win::AdoptHandle(::CreateFileW(
        win::JoinPath(folder, L"tools.log").c_str(), FILE_APPEND_DATA,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS, 0, nullptr));
    if (!log) {
        return;
    }
    // One write, so that tools which start together do not mix their lines.
    const std::string line =
        win::Narrow(win::Trim(win::Format(L"%s %s", ProgramName(), win::Trim(arguments)))) + '\n';
    DWORD written = 0;
    ::WriteFile(log.get(), line.data(), line.size(), &written, nullptr);
}

}  // namespace samples
