#include "page/commands/page_command.h"

#include <functional>

#include <kitbay/page.h>

#include "catalog/tool_catalog.h"
#include "core/dispatch.h"
#include "core/simple_thread.h"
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
// list waits for its turn as long as another process keeps it, on a worker, so that the page goes
// on meanwhile. `then`, the rest of the line, runs on the UI thread once the list has changed, or
// could not: a line that takes a tool off and installs it again must end with it listed.
void HandleRemoveToolOption(const std::wstring& line, std::function<void()> then) {
    const std::wstring written = FindToolToRemove(line);
    if (written.empty()) {
        then();
        return;
    }
    // A running install is known only by the catalogue's spelling of the id.
    const ToolInfo* const tool = CToolCatalog::Instance().FindTool(written);
    const CSimpleThread worker([ids = tool ? tool->IDS : written, then]() mutable {
        // On a first start the list may have yet to be seeded, which would bring the tool back.
        const bool seeded = CToolCatalog::Instance().SeedInstalledTools();
        CEntryToolStore* const store = CToolCatalog::Instance().GetEntryStore();
        const bool removed = !store || store->ForgetTool(ids, kUntilTheTurnComes);
        PostToUiThread([ids = std::move(ids), then = std::move(then), seeded, removed] {
            CMyKitbayUI* const view = FindMyToolsView();
            if (view && seeded) {
                view->Reload();
            }
            if (removed) {
                if (view) {
                    view->RemoveTool(ids);
                }
                AnnounceToolDeleted(ids);
            }
            then();
        });
    });
    if (!worker.IsStarted()) {
        then();
    }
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
