/*
 * Works out which state a tile enters when a request meets its current state. Each kind of tile
 * has a table of exceptions, and ApplyTransitions takes the first row that fits; a request without
 * a fitting row becomes the new state unchanged. A second table splits a state into activity and
 * overlay and joins them again, so that callers can change one and keep the other.
 */
#include "page/tiles/tile_state.h"

#include <algorithm>

namespace kitbay {
namespace {

using enum TileState;

struct StateParts {
    TileState state;
    TileActivity activity;
    TileOverlay overlay;
};

// The nine rows pair three activities with three overlays, which lets StateOf find each pair.
// Normal must stay first, because PartsOf falls back to that row.
constexpr StateParts kStates[] = {
    {Normal, TileActivity::Idle, TileOverlay::None},
    {Manage, TileActivity::Idle, TileOverlay::Manage},
    {Edit, TileActivity::Idle, TileOverlay::Edit},
    {Installing, TileActivity::Installing, TileOverlay::None},
    {InstallingManage, TileActivity::Installing, TileOverlay::Manage},
    {InstallingEdit, TileActivity::Installing, TileOverlay::Edit},
    {Failed, TileActivity::Failed, TileOverlay::None},
    {FailedManage, TileActivity::Failed, TileOverlay::Manage},
    {FailedEdit, TileActivity::Failed, TileOverlay::Edit},
};

// Order matters where a request has a row with an empty list, which fits any state. Retrying from
// Edit gives InstallingEdit, and from Failed it reaches the last Retrying row and gives
// Installing; with that row first, the overlay would be lost.
constexpr TileTransition kToolTileTransitions[] = {
    {LeaveOverlay, {Manage, Edit}, Normal},
    {LeaveOverlay, {InstallingManage, InstallingEdit}, Installing},
    {LeaveOverlay, {FailedManage, FailedEdit}, Failed},

    {InstallStarted, {Normal, Recent}, Installing},
    {InstallStarted, {Manage}, InstallingManage},
    {InstallStarted, {Edit}, InstallingEdit},

    {Retrying, {Manage, InstallingManage, FailedManage}, InstallingManage},
    {Retrying, {Edit, InstallingEdit, FailedEdit}, InstallingEdit},
    {Retrying, {}, Installing},

    {Manage, {Installing}, InstallingManage},
    {Manage, {Failed}, FailedManage},

    {Edit, {Installing}, InstallingEdit},
    {Edit, {Failed}, FailedEdit},

    {Installing, {Manage, InstallingManage}, InstallingManage},
    {Installing, {Edit, InstallingEdit}, InstallingEdit},
};

// Without the edit overlay and with requests that need a delete button to make sense.
constexpr TileTransition kShortcutTransitions[] = {
    {LeaveOverlay, {Manage}, Normal},
    {LeaveOverlay, {InstallingManage}, Installing},
    {LeaveOverlay, {FailedManage}, Failed},

    {InstallStarted, {Normal}, Installing},
    {InstallStarted, {Manage}, InstallingManage},

    {Retrying, {Manage, FailedManage}, InstallingManage},
    {Retrying, {Failed}, Installing},

    {Manage, {Installing}, InstallingManage},
    {Manage, {Failed}, FailedManage},

    // The row's delete buttons stay for as long as the edit panel's mode is on.
    {Installing, {Manage, InstallingManage, FailedManage}, InstallingManage},
};

// Group and banner tiles: a failure, like every other end, leaves them normal.
constexpr TileTransition kSectionTileTransitions[] = {
    {Failed, {}, Normal},
    {Deleted, {}, Normal},
    {InstallStarted, {}, Installing},
    {Retrying, {}, Installing},
};

// The strip has no room for a delete button.
constexpr TileTransition kEntryTileAfterwards[] = {
    {Manage, {}, Normal},
    {FailedManage, {}, Failed},
    {InstallingManage, {}, Installing},
};

// Recent is Normal with a flag.
const StateParts& PartsOf(TileState state) {
    const auto found = std::ranges::find(kStates, state, &StateParts::state);
    // A value without a row, such as Recent, reads as idle with no overlay.
    return found != std::end(kStates) ? *found : kStates[0];
}

bool StartsFrom(const TileTransition& row, TileState state) {
    // An empty list is recognised by the zero value in its first slot and fits every current
    // state. A row meant for particular states must therefore not begin with a state of that
    // value.
    return row.from.front() == TileState{} || std::ranges::count(row.from, state) > 0;
}

}  // namespace

TileActivity ActivityOf(TileState state) {
    return PartsOf(state).activity;
}

TileOverlay OverlayOf(TileState state) {
    return PartsOf(state).overlay;
}

TileState StateOf(TileActivity activity, TileOverlay overlay) {
    const auto found = std::ranges::find_if(kStates, [&](const StateParts& parts) {
        return parts.activity == activity && parts.overlay == overlay;
    });
    // Relies on a row for the pair asked for. Idle without an overlay gives Normal, so Recent does
    // not survive a round trip.
    return found->state;
}

TileState ApplyTransitions(std::span<const TileTransition> table, TileState request,
                           TileState current) {
    const auto found = std::ranges::find_if(table, [&](const TileTransition& row) {
        return row.request == request && StartsFrom(row, current);
    });
    return found != table.end() ? found->to : request;
}

TileState AdjustToolTileState(TileState request, TileState current) {
    return ApplyTransitions(kToolTileTransitions, request, current);
}

TileState AdjustEntryTileState(TileState request, TileState current) {
    const TileState state = AdjustToolTileState(request, current);
    // The second pass works on the first one's result. Manage on an installing tile first gives
    // InstallingManage and then Installing, so the install goes on without the overlay.
    return ApplyTransitions(kEntryTileAfterwards, state, state);
}

TileState AdjustShortcutState(TileState request, TileState current) {
    // Installing requested from FailedManage gives InstallingManage here, while the tool tile's
    // table has no row for it and gives plain Installing.
    return ApplyTransitions(kShortcutTransitions, request, current);
}

TileState AdjustSectionTileState(TileState request, TileState current) {
    return ApplyTransitions(kSectionTileTransitions, request, current);
}

int ShownPercent(int reported) {
    // Clamping first keeps the result from going below zero: 0 and 1 both give 0, 2 gives 1 and
    // 100 gives 99.
    return std::max(reported, 1) - 1;
}

}  // namespace kitbay
