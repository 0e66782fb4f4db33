// Every sample tool, under the name Tools\<IDS>.exe; as Packages\SampleTool.exe, their uninstaller
// and updater. Each start adds the program's file name and arguments to the suite's Logs\tools.log,
// once the window is up or the work is done.
//
//   /title=TEXT      the name in the window
//   /uninstall=ID    close that tool, and remove its files and its registry entry
//   /notify          with /uninstall: then ask a running page to drop the tool
//   /unregister=ID   remove only its registry entry
//   /close=ID        only close it, as before an update

#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <kitbay/executor.h>

#include "installation.h"
#include "switches.h"
#include "tool_window.h"
#include "win/border.h"
#include "win/handle.h"
#include "win/library.h"
#include "win/path.h"
#include "win/strings.h"

namespace samples {
namespace {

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

void NotifyPage(const std::wstring& ids) {
    if (const HWND page = Kitbays::FindPageNotifyWindow()) {
        Kitbays::SendRecord(page, Kitbays::COPYDATA_DELETE_TOOL, Kitbays::MakeIdsRecord(ids),
                            Kitbays::kDeleteRequestTimeoutMs);
    }
}

// Whether the work that a switch asks for succeeded; nothing when none is asked for.
std::optional<bool> Maintain() {
    if (const auto ids = FindSwitch(L"uninstall")) {
        const auto tool = Installation::Of(SuiteFolder(), *ids);
        const bool removed = tool && tool->Uninstall();
        if (removed && FindSwitch(L"notify")) {
            NotifyPage(*ids);
        }
        return removed;
    }
    if (const auto ids = FindSwitch(L"unregister")) {
        const auto tool = Installation::Of(SuiteFolder(), *ids);
        return tool && tool->Unregister();
    }
    if (const auto ids = FindSwitch(L"close")) {
        const auto tool = Installation::Of(SuiteFolder(), *ids);
        if (tool) {
            tool->CloseRunningCopies();
        }
        return tool.has_value();
    }
    return std::nullopt;
}

bool RunTool(std::wstring_view arguments) {
    if (const auto succeeded = Maintain()) {
        LogStart(arguments);
        return *succeeded;
    }
    const std::wstring name = ProgramName();
    const std::wstring ids = name.substr(0, name.rfind(L'.'));
    ToolWindow window(win::Format(L"%s\\Config\\kitbays\\icons\\%s.png", SuiteFolder(), ids));
    if (!window.Open(FindSwitch(L"title").value_or(ids))) {
        return false;
    }
    LogStart(arguments);
    win::RunMessageLoop();
    return true;
}

}  // namespace
}  // namespace samples

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
    return win::AtBorder(false, [&] { return samples::RunTool(arguments); }) ? EXIT_SUCCESS
                                                                             : EXIT_FAILURE;
}
