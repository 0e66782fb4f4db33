#include "search/open_tool.h"

#include "catalog/state_broadcaster.h"
#include "catalog/tool_catalog.h"
#include "core/module_state.h"
#include "install/executor_client.h"
#include "install/install_listing.h"
#include "install/tool_start.h"

namespace kitbay {
namespace {

void Start(const ToolInfo& tool, CEntryToolStore& store, const std::wstring& parameters) {
    if (store.EnsureInstalled(tool) == Listing::Added) {
        Services().AddMyTool(tool.IDS, NewTileState::Normal);
    }
    StartTool(tool, parameters);
}

void Install(const ToolInfo& tool) {
    if (ListBeforeInstall(tool) == Listing::NotStored) {
        return;
    }
    Services().AddMyTool(tool.IDS, NewTileState::Installing);
    CStateBroadcaster::Instance().Notify(tool.IDS, StateCode::Installing);
    CExecutorClient::Instance().DispatchUnlessInstalling(tool);
    Services().SelectMyTools();
}

}  // namespace

void OpenTool(std::wstring_view ids, const std::optional<std::wstring>& parameters) {
    CEntryToolStore* const store = CToolCatalog::Instance().GetEntryStore();
    const ToolInfo* const tool = ids.empty() ? nullptr : CToolCatalog::Instance().FindTool(ids);
    if (!store || !tool) {
        return;
    }
    if (tool->IsInstalled()) {
        Start(*tool, *store, parameters.value_or(tool->Param));
    } else {
        Install(*tool);
    }
}

}  // namespace kitbay
