#include "page/tiles/group_policy.h"

#include "catalog/tool_catalog.h"
#include "core/stat_reporter.h"
#include "install/install_listing.h"
#include "install/tool_start.h"
#include "page/my_tools/my_kitbay_ui.h"
#include "page/pages.h"

namespace kitbay {
namespace {

// False when the tool was in the list already. A refusal has the view follow what is stored.
bool AddToUserList(const ToolInfo& tool) {
    CEntryToolStore* store = CToolCatalog::Instance().GetEntryStore();
    if (!store || store->ContainsInstalled(tool.IDS)) {
        return false;
    }
    SayIfNotStored(store->EnsureInstalled(tool));
    return true;
}

void AddToView(const ToolInfo& tool, TileState state) {
    if (CMyKitbayUI* view = FindMyToolsView()) {
        view->AddTool(tool, state);
    }
}

}  // namespace

void CGroupUIEventPolicy::Start(const ToolInfo& tool) {
    // Listed first, so that the tile counts as listed and a refusal takes it away again.
    if (AddToUserList(tool)) {
        AddToView(tool, TileState::Normal);
    }
    if (StartTool(tool)) {
        CStatReporter::Instance().ReportFunction(tool.IDS, L"run", kPagePosition);
    }
}

void CGroupUIEventPolicy::Install(const ToolInfo& tool) {
    ListThenInstall(
        tool,
        [&] {
            AddToView(tool, TileState::Installing);
            ShowInstalling(tool);
        },
        [&tool] { Dispatch(tool, kPagePosition); });
}

void CGroupUIEventPolicy::UpdateAsync(const ToolInfo& tool) {
    if (SayIfBeingRemoved(tool)) {
        return;
    }
    AddToView(tool, TileState::Installing);
    CToolsUIEventPolicy::UpdateAsync(tool);
}

}  // namespace kitbay
