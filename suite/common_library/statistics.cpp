// Statistics never leave the machine: each query becomes a line of Logs\statistics.log, in UTF-8.

#include <windows.h>

#include <string>

#include "win/border.h"
#include "win/handle.h"
#include "win/library.h"
#include "win/path.h"
#include "win/strings.h"

namespace common_library {
namespace {

bool AppendToLog(std::wstring_view query) {
    const std::wstring folder =
        win::JoinPath(win::ParentFolder(win::ModulePath(win::ThisModule())), L"Logs");
    ::CreateDirectoryW(folder.c_str(), nullptr);

    // One write in append mode, so that the lines of several processes do not mix.
    const auto log = win::AdoptHandle(::CreateFileW(
        win::JoinPath(folder, L"statistics.log").c_str(), FILE_APPEND_DATA,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS, 0, nullptr));
    const std::string line = win::Narrow(query) + '\n';
    DWORD written = 0;
    return log && ::WriteFile(log.get(), line.data(), line.size(), &written, nullptr);
}

}  // namespace

extern "C" int WINAPI CheckUpdate(LPCWSTR query) {
    return query && win::AtBorder(false, [query] { return AppendToLog(query); });
}

}  // namespace common_library
