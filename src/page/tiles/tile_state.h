// The states of tiles, and the rules that lead from one to another.
#pragma once

#include <array>
#include <span>

namespace kitbay {

enum class TileState {
    Normal = 1,
    Installing = 2,
    Manage = 3,
    Failed = 5,
    InstallingManage = 6,
    FailedManage = 7,
    Edit = 8,
    InstallingEdit = 9,
    FailedEdit = 10,
    Recent = 11,

    // Only ever requests. One that no transition turns into a state is dropped.
    LeaveOverlay = 100,
    Deleted = 101,
    InstallStarted = 102,
    Retrying = 103,
};

// A state is what the tile's tool is doing, under the overlay of its view's mode.
enum class TileActivity { Idle, Installing, Failed };
enum class TileOverlay { None, Manage, Edit };

TileActivity ActivityOf(TileState state);
TileOverlay OverlayOf(TileState state);
TileState StateOf(TileActivity activity, TileOverlay overlay);

struct TileTransition {
    TileState request;
    std::array<TileState, 4> from;  // Empty for any state.
    TileState to;
};

// What the first row that fits makes of the request; without one, the request itself.
TileState ApplyTransitions(std::span<const TileTransition> table, TileState request,
                           TileState current);

// The transitions of a tile that has every state.
TileState AdjustToolTileState(TileState request, TileState current);
// Those of the entry strip's tiles, of the shortcuts, and of group and banner tiles.
TileState AdjustEntryTileState(TileState request, TileState current);
TileState AdjustShortcutState(TileState request, TileState current);
TileState AdjustSectionTileState(TileState request, TileState current);

// One less than was reported, so that no tile reads 100 % before the result is in.
int ShownPercent(int reported);

}  // namespace kitbay
