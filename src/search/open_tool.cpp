#include "search/open_tool.h"

#include "catalog/state_broadcaster.h"
#include "catalog/tool_catalog.h"
#include "core/module_state.h"
#include "install/executor_client.h"
#include "install/install_listing.h"
#include "install/tool_removal.h"
#include "install/tool_start.h"
#include "toviui/prompt.h"

namespace kitbay {
namespace {

void Start(const ToolInfo& tool, CEntryToolStore& store, const std::wstring& parameters) {
    if (!store.ContainsInstalled(tool.IDS)) {
        // Shown at once, as listed; a refusal takes the tile away again.
        SayIfNotStored(store.EnsureInstalled(tool));
        Services().AddMyTool(tool.IDS, NewTileState::Normal);
    }
    StartTool(tool, parameters);
}

void Install(const ToolInfo& tool) {
    ListThenInstall(
        tool,
        [&tool] {
            Services().AddMyTool(tool.IDS, NewTileState::Installing);
            CStateBroadcaster::Instance().Notify(tool.IDS, StateCode::Installing);
            Services().SelectMyTools();
        },
        [&tool] { CExecutorClient::Instance().DispatchUnlessInstalling(tool); });
}

}  // namespace

void OpenTool(std::wstring_view ids, const std::optional<std::wstring>& parameters) {
    CEntryToolStore* const store = CToolCatalog::Instance().GetEntryStore();
    const ToolInfo* const tool = ids.empty() ? nullptr : CToolCatalog::Instance().FindTool(ids);
    if (!store || !tool) {
        return;
    }
    if (IsBeingRemoved(tool->IDS)) {
        ShowPrompt(BeingRemovedText(*tool), MB_OK | MB_ICONWARNING);
    } else if (tool->IsInstalled()) {
        Start(*tool, *store, parameters.value_or(tool->Param));
    } else {
        Install(*tool);
    }
}

}  // namespace kitbay
