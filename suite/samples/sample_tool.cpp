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
#include "this_program.h"
#include "tool_window.h"
#include "win/border.h"
#include "win/process.h"
#include "win/strings.h"

namespace samples {
namespace {

void NotifyPage(const std::wstring& ids) {
    if (const HWND page = Kitbays::FindPageNotifyWindow()) {
        Kitbays::SendRecord(page, Kitbays::COPYDATA_DELETE_TOOL, Kitbays::MakeIdsRecord(ids),
                            Kitbays::kDeleteRequestTimeoutMs);
    }
}

// Whether the work that a switch asks for succeeded; nothing when none is asked for.
std::optional<bool> Maintain() {
    if (const auto ids = win::FindSwitch(L"uninstall")) {
        const auto tool = Installation::Of(SuiteFolder(), *ids);
        const bool removed = tool && tool->Uninstall();
        if (removed && win::FindSwitch(L"notify")) {
            NotifyPage(*ids);
        }
        return removed;
    }
    if (const auto ids = win::FindSwitch(L"unregister")) {
        const auto tool = Installation::Of(SuiteFolder(), *ids);
        return tool && tool->Unregister();
    }
    if (const auto ids = win::FindSwitch(L"close")) {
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
    if (!window.Open(win::FindSwitch(L"title").value_or(ids))) {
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
