#include "page/commands/async_execute_cmd.h"

#include <utility>

#include "catalog/tool_catalog.h"
#include "core/dispatch.h"
#include "core/module_state.h"
#include "page/commands/command_parser.h"
#include "page/commands/tool_command.h"
#include "page/main/main_ui.h"
#include "page/pages.h"
#include "page/standalone/main_dlg.h"
#include "page/stored_lists.h"
#include "win/strings.h"

namespace kitbay {
namespace {

// Brings the catalogue page up. Answers the my-tools view when a mode can be switched on in it.
CMyKitbayUI* ShowPageForMode() {
    const CEntryToolStore* const store = CToolCatalog::Instance().GetEntryStore();
    // A prompt disables the window.
    if (!::IsWindowEnabled(GetPageHostWindow()) || !store) {
        return nullptr;
    }
    // Another program may have changed the lists a moment ago, which the watch has yet to tell.
    FollowStoredLists();
    const bool hasTools = !store->GetInstalled().empty();
    Services().ReportShowFunction(hasTools, true);

    CMyKitbayUI* const view = hasTools ? FindMyToolsView() : nullptr;
    return view && view->GetMode() == TileOverlay::None ? view : nullptr;
}

void ShowMyToolsManageMode() {
    if (CMyKitbayUI* const view = ShowPageForMode()) {
        view->EditPanel().ToggleManageMode();
    }
}

void ShowMyToolsEditMode() {
    if (CMyKitbayUI* const view = ShowPageForMode()) {
        view->EditPanel().ToggleEditMode();
    }
}

void ShowStandaloneWindow() {
    if (CMainDlg* const window = CMainDlg::Find()) {
        window->Reveal();
        ::SetForegroundWindow(window->Handle());
    }
}

}  // namespace

void CAsyncExecuteCmd::Post(std::wstring command) {
    PostToUiThread([command = std::move(command)] { Invoke(command); });
}

void CAsyncExecuteCmd::Invoke(const std::wstring& command) {
    if (win::EqualsNoCase(command, kManageModeKeyword)) {
        ShowMyToolsManageMode();
    } else if (win::EqualsNoCase(command, kEditModeKeyword)) {
        ShowMyToolsEditMode();
    } else if (win::EqualsNoCase(command, kShowWindowKeyword)) {
        ShowStandaloneWindow();
    } else {
        RunToolCommand(CCommandParser::Parse(command));
    }
}

}  // namespace kitbay
