#include "page/tiles/tools_policy.h"

#include "catalog/recent_tools.h"
#include "catalog/state_broadcaster.h"
#include "catalog/update_reminders.h"
#include "core/dispatch.h"
#include "core/process_starter.h"
#include "core/simple_thread.h"
#include "core/stat_reporter.h"
#include "core/suite_paths.h"
#include "install/executor_client.h"
#include "install/tool_removal.h"
#include "install/tool_start.h"
#include "page/reminder/update_tip.h"
#include "page/tiles/delete_flow.h"
#include "page/tiles/tool_tile.h"
#include "toviui/prompt.h"

namespace kitbay {
namespace {

// True also for a tool that has no updater.
bool RunUpdater(const ToolInfo& tool) {
    const std::wstring path =
        tool.UpdateExe.empty() ? std::wstring() : ResolveToolPath(tool.UpdateExe, GetSuiteDir());
    return path.empty() || RunProcessAndWait(path, tool.UpdateArg);
}

}  // namespace

void CToolsUIEventPolicy::OnEvent(const ToolInfo& tool, TileEvent event) {
    if (event == TileEvent::Delete) {
        RunDeleteFlow(tool);
        return;
    }
    if (SayIfBeingRemoved(tool)) {
        return;
    }
    OnClick(tool);
    CRecentTools::Instance().Add(tool.IDS);
}

bool CToolsUIEventPolicy::SayIfBeingRemoved(const ToolInfo& tool) {
    const bool beingRemoved = IsBeingRemoved(tool.IDS);
    if (beingRemoved) {
        ShowPrompt(BeingRemovedText(tool), MB_OK | MB_ICONWARNING);
    }
    return beingRemoved;
}

void CToolsUIEventPolicy::OnClick(const ToolInfo& tool) {
    if (!tool.IsInstalled()) {
        Install(tool);
    } else if (!OfferUpdate(tool)) {
        Start(tool);
    }
}

bool CToolsUIEventPolicy::OfferUpdate(const ToolInfo& tool) {
    return ShouldShowUpdateTip(tool, UpdateOccasion::Click) &&
           CKitbayUpdateTip::Instance().ShowForTool(tool, {.callback = weak_from_this(),
                                                           .centred = true,
                                                           .showAtOnce = true,
                                                           .autoHide = true});
}

void CToolsUIEventPolicy::Start(const ToolInfo& tool) {
    const bool started = StartTool(tool);
    SetOwnerState(TileState::Normal);
    if (started) {
        CStatReporter::Instance().ReportFunction(tool.IDS, L"run", tool.StatPosition);
    }
}

void CToolsUIEventPolicy::Dispatch(const ToolInfo& tool, std::wstring_view position) {
    CExecutorClient::Instance().DispatchUnlessInstalling(tool);
    CStatReporter::Instance().ReportFunction(tool.IDS, L"install", position);
}

void CToolsUIEventPolicy::Install(const ToolInfo& tool) {
    InstallFrom(tool, tool.StatPosition);
}

void CToolsUIEventPolicy::InstallFrom(const ToolInfo& tool, std::wstring_view position) {
    ShowInstalling(tool);
    Dispatch(tool, position);
}

void CToolsUIEventPolicy::UpdateAsync(const ToolInfo& tool) {
    if (SayIfBeingRemoved(tool)) {
        return;
    }
    ShowInstalling(tool);
    // The worker holds the policy but not the tile, whose elements belong to this thread.
    const CSimpleThread worker([self = shared_from_this(), &tool] {
        const bool updaterRan = RunUpdater(tool);
        SendToUiThread([&] { self->OnUpdateDone(tool, updaterRan); });
    });
    if (!worker.IsStarted()) {
        OnUpdateDone(tool, false);
    }
}

void CToolsUIEventPolicy::OnUpdateDone(const ToolInfo& tool, bool updaterRan) {
    if (updaterRan) {
        Dispatch(tool, kPagePosition);
        return;
    }
    SetOwnerState(TileState::Normal);
    // The tool's other tiles leave the look of the update in any case.
    if (!StartTool(tool)) {
        CStateBroadcaster::Instance().Notify(tool.IDS, StateCode::Normal);
    }
}

void CToolsUIEventPolicy::ShowInstalling(const ToolInfo& tool) {
    CStateBroadcaster::Instance().Notify(tool.IDS, StateCode::Installing);
    SetOwnerState(TileState::Installing);
}

void CToolsUIEventPolicy::SetOwnerState(TileState state) {
    if (const auto owner = owner_.lock()) {
        owner->RequestState(state);
    }
}

}  // namespace kitbay
