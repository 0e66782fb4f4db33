#include "page/commands/page_command.h"

#include <functional>
#include <memory>

#include <kitbay/page.h>

#include "catalog/tool_catalog.h"
#include "core/dispatch.h"
#include "install/tool_removal.h"
#include "page/commands/async_execute_cmd.h"
#include "page/commands/command_parser.h"
#include "page/main/main_ui.h"
#include "page/my_tools/my_kitbay_ui.h"
#include "page/pages.h"
#include "win/strings.h"

namespace kitbay {
namespace {

void OnTabSwitch() {
    CMainUI* const page = FindMainUI();
    if (page && page->IsShown()) {
        page->SearchBox().Reposition();
        page->SelectView(page->GetCurrentView());
        page->NotifyHostShown();
    }
}

// The tool is already gone from the machine, so nothing is asked and nothing is uninstalled. The
// list changes in its turn, however long another program keeps it, and meanwhile every road and
// tile of the tool knows of its removal. `then`, the rest of the line, runs on the UI thread once
// the list has changed, or could not: a line that takes a tool off and installs it again must end
// with it listed.
void HandleRemoveToolOption(const std::wstring& line, std::function<void()> then) {
    const std::wstring written = FindToolToRemove(line);
    CEntryToolStore* const store = CToolCatalog::Instance().GetEntryStore();
    if (written.empty() || !store) {
        then();
        return;
    }
    // A running install is known only by the catalogue's spelling of the id.
    const ToolInfo* const tool = CToolCatalog::Instance().FindTool(written);
    const std::wstring ids = tool ? tool->IDS : written;
    // On a first start the list may have yet to be seeded, which would bring the tool back.
    const bool seeded = CToolCatalog::Instance().SeedInstalledTools();
    if (CMyKitbayUI* const view = FindMyToolsView(); view && seeded) {
        view->Reload();
    }
    // A removal of the tool that is under way already keeps its own mark.
    std::shared_ptr<RemovalUnderWay> underWay = RemovalUnderWay::Begin(ids);
    const ListChange change = store->ForgetTool(ids);
    // The outcome is known where the change is settled, for another road that waits for it on a
    // thread that the UI thread may be waiting for.
    if (underWay) {
        change.Then([underWay](bool removed) {
            underWay->Settle(removed ? Removal::Done : Removal::ListsUnavailable);
        });
    }
    change.ThenOnUiThread(
        [ids, then = std::move(then), underWay = std::move(underWay)](bool removed) {
            if (removed) {
                if (CMyKitbayUI* const view = FindMyToolsView()) {
                    view->RemoveTool(ids);
                }
                AnnounceToolDeleted(ids);
            }
            if (underWay) {
                underWay->End();
            }
            then();
        });
}

}  // namespace

bool HandlePageCommand(const std::wstring& line) {
    if (win::EqualsNoCase(line, Kitbays::kTabSwitchCommand)) {
        OnTabSwitch();
        return true;
    }
    const std::wstring funName = CCommandParser::Parse(line).funName;
    for (const wchar_t* keyword : {kManageModeKeyword, kEditModeKeyword, kShowWindowKeyword}) {
        if (win::EqualsNoCase(funName, keyword)) {
            CAsyncExecuteCmd::Post(keyword);
            return true;
        }
    }
    CToolCatalog::Instance().WaitForLoad();
    const bool known = CToolCatalog::Instance().FindTool(funName) != nullptr;
    HandleRemoveToolOption(line, [line, known] {
        if (known) {
            CAsyncExecuteCmd::Post(line);
        }
    });
    return known;
}

}  // namespace kitbay
