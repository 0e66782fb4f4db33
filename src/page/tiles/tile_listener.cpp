/*
 * Passes install progress, results, state broadcasts and removal changes on to the tiles of a
 * view. Both sources are given this object's pointer, so StartListening registers it and the
 * destructor takes it out of both. The loops run over lists of shared pointers returned by value,
 * so a tile stays alive while it handles a report, even if the view drops it.
 */
#include "page/tiles/tile_listener.h"

#include "install/install_tracker.h"
#include "install/tool_removal.h"
#include "page/stored_lists.h"

namespace kitbay {
namespace {

void ReturnToIdle(CToolTile& tile) {
    // Drops the activity and keeps the overlay: FailedManage asks for Manage, and InstallingEdit
    // asks for Edit.
    tile.RequestState(StateOf(TileActivity::Idle, OverlayOf(tile.CurrentState())));
}

void ResetOthers(const Tiles& tiles, const std::wstring& ids, TileActivity activity) {
    for (const auto& tile : tiles) {
        if (ActivityOf(tile->CurrentState()) == activity && !tile->HasIds(ids)) {
            ReturnToIdle(*tile);
        }
    }
}

}  // namespace

TileListener::~TileListener() {
    CInstallTracker::Instance().RemoveListener(this);
    CStateBroadcaster::Instance().RemoveListener(this);
}

void TileListener::StartListening() {
    CInstallTracker::Instance().AddListener(this);
    CStateBroadcaster::Instance().AddListener(this);
}

Tiles TileListener::GetTilesOf(std::wstring_view ids) const {
    Tiles tiles = GetTiles();
    std::erase_if(tiles, [&](const auto& tile) { return !tile->HasIds(ids); });
    return tiles;
}

void TileListener::OnProgress(const std::wstring& id, int percent) {
    for (const auto& tile : GetTilesOf(id)) {
        tile->OnProgress(id, percent);
    }
}

void TileListener::OnState(const std::wstring& id, InstallState state) {
    for (const auto& tile : GetTilesOf(id)) {
        tile->OnInstallResult(id, state);
    }
}

void TileListener::OnExecutorExit(const ExecutorEnd& end) {
    for (const auto& tile : GetTiles()) {
        // A tile that is not installing has nothing to fail. Those left fail if the ended
        // executor's report covers their tool.
        if (ActivityOf(tile->CurrentState()) != TileActivity::Installing) {
            continue;
        }
        if (const ToolInfo* tool = tile->EnsureTool(); tool && end.Ends(tool->IDS)) {
            tile->OnInstallResult(tool->IDS, InstallState::Failed);
        }
    }
}

void TileListener::OnStateNotify(const std::wstring& ids, StateCode code) {
    // For these two codes the ids name the tool to spare, not the one to change.
    if (code == StateCode::ClearFailures) {
        ResetOthers(GetTiles(), ids, TileActivity::Failed);
        return;
    }
    if (code == StateCode::ExecutorEnded) {
        ResetOthers(GetTiles(), ids, TileActivity::Installing);
        return;
    }
    for (const auto& tile : GetTilesOf(ids)) {
        if (code == StateCode::Normal) {
            ReturnToIdle(*tile);  // The broadcast is about the tool; the view's mode goes on.
        } else {
            // The value is cast as it is, so each remaining code must have the same number as the
            // TileState it requests.
            tile->RequestState(static_cast<TileState>(code));
        }
    }
}

}  // namespace kitbay

namespace kitbay {

void TileListener::OnRemovalChanged(const std::wstring& ids) {
    for (const auto& tile : GetTilesOf(ids)) {
        tile->ShowRemoval();
    }
    // A view kept the tile while the removal ran, whatever another program stored meanwhile.
    if (!IsBeingRemoved(ids)) {
        FollowStoredListsSoon();
    }
}

}  // namespace kitbay
