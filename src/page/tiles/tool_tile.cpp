#include "page/tiles/tool_tile.h"

#include "catalog/state_broadcaster.h"
#include "catalog/tool_catalog.h"
#include "core/stat_reporter.h"
#include "install/executor_client.h"
#include "install/kitbay_status.h"
#include "install/tool_removal.h"
#include "page/stored_lists.h"
#include "toviui/elements.h"
#include "win/strings.h"

namespace kitbay {

CToolTile::CToolTile(std::shared_ptr<IToolsUIEventPolicy> policy) : policy_(std::move(policy)) {}

void CToolTile::SetParent(ElementRef parent) {
    CPartBase::SetParent(parent);
    policy_->SetOwner(weak_from_this());
}

bool CToolTile::HasIds(std::wstring_view ids) const {
    return !ids.empty() && win::EqualsNoCase(entry_.Ids, ids);
}

const ToolInfo* CToolTile::EnsureTool() {
    if (!tool_) {
        tool_ = CToolCatalog::Instance().FindTool(entry_.Ids);
    }
    return tool_;
}

bool CToolTile::BuildTile(const std::wstring& layoutPath, const ToolEntry& entry) {
    entry_ = entry;
    if (!BuildRoot(layoutPath)) {
        return false;
    }
    Adviser().Advise(*this, GetRoot());
    return true;
}

void CToolTile::PrepareProgress(AnyElementId id, int barLift) {
    progress_ = Find<IToviProgress>(id);
    HideElement(progress_);
    SetElementEffectRecord(progress_, barLift);
    SetProgressValue(progress_, 0);
}

void CToolTile::PickUpInstallState() {
    const CKitbayStatus& status = CKitbayStatus::Instance();
    const InstallState state = status.GetState(GetIds());
    if (state == InstallState::Installing || state == InstallState::Failed) {
        OnInstallResult(GetIds(), state);
        OnProgress(GetIds(), status.GetProgress(GetIds()));
    }
}

void CToolTile::OnProgress(const std::wstring& id, int percent) {
    if (ActivityOf(CurrentState()) == TileActivity::Installing && TakesReport(id)) {
        ShowPercent(ShownPercent(percent));
    }
}

void CToolTile::OnInstallResult(const std::wstring& id, InstallState result) {
    if (!TakesReport(id)) {
        return;
    }
    const TileActivity activity = ActivityOf(CurrentState());
    const TileOverlay overlay = OverlayOf(CurrentState());
    switch (result) {
    case InstallState::Installing:
        RequestState(TileState::InstallStarted);
        break;
    case InstallState::Installed:
    case InstallState::Cancelled:
        // The mode's mark stays, also after a failure: without it a click in edit mode would start
        // the tool, and manage mode would lack the tile's delete button until the mode came again.
        RequestState(StateOf(TileActivity::Idle, overlay));
        break;
    case InstallState::Failed:
        RequestState(activity == TileActivity::Idle ? TileState::Failed
                                                    : StateOf(TileActivity::Failed, overlay));
        break;
    default:
        break;
    }
}

bool CToolTile::TakesReport(const std::wstring& id) {
    const ToolInfo* tool = EnsureTool();
    return tool && IsReportFor(*tool, id);
}

bool CToolTile::IsReportFor(const ToolInfo& tool, const std::wstring& id) const {
    return tool.IDS == id;
}

void CToolTile::ShowPercent(int percent) {
    SetProgressValue(progress_, percent);
}

void CToolTile::RunClick() {
    // The policy tells the user why a tool that is being taken off is neither started nor
    // installed.
    if (!asking_) {
        RunPolicy(TileEvent::Click);
    }
}

// The question is asked before the policy returns; what follows is the removal's, which every tile
// of the tool shows.
void CToolTile::DeleteTool() {
    if (asking_) {
        return;
    }
    const auto self = KeepAlive();
    if (const ToolInfo* tool = EnsureTool()) {
        asking_ = true;
        policy_->OnEvent(*tool, TileEvent::Delete);
        asking_ = false;
        // A view kept the tile while it asked, whatever another program stored meanwhile.
        if (!IsDeleteUnderWay()) {
            FollowStoredListsSoon();
        }
    }
}

bool CToolTile::IsDeleteUnderWay() const {
    return IsBeingRemoved(GetIds());
}

void CToolTile::RunPolicy(TileEvent event) {
    const auto self = KeepAlive();
    if (const ToolInfo* tool = EnsureTool()) {
        policy_->OnEvent(*tool, event);
    }
}

void CToolTile::CancelInstall() {
    const auto self = KeepAlive();
    const ToolInfo* tool = EnsureTool();
    const std::wstring ids = tool ? tool->IDS : GetIds();
    CExecutorClient::Instance().CancelTask(ids);
    RequestState(TileState::Normal);
    if (tool) {
        CStateBroadcaster::Instance().Notify(ids, StateCode::Normal);
    }
    CStatReporter::Instance().ReportFunction(ids, L"cancel", L"");
}

LONG CToolTile::OnMessage(UINT message, WPARAM wParam, LPARAM, ElementRef) {
    if (GetRoot() && DecodeCommand(message, wParam) == GetElementId(GetRoot())) {
        OnClick();
    }
    return 0;
}

bool CToolTile::AdjustState(int& requested) {
    requested = static_cast<int>(Adjust(static_cast<TileState>(requested)));
    return true;
}

void CToolTile::OnStateChanged(int newState) {
    const bool installEnds =
        ActivityOf(CurrentState()) == TileActivity::Installing &&
        ActivityOf(static_cast<TileState>(newState)) != TileActivity::Installing;
    ShowState(static_cast<TileState>(newState));
    RedrawElement(GetRoot());
    // As after a delete.
    if (installEnds) {
        FollowStoredListsSoon();
    }
}

}  // namespace kitbay
