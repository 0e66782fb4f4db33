// The user's pinned tools, as the entry strip and the edit panel show and store them.
#pragma once

#include <vector>

#include "page/tiles/tile_list.h"

namespace kitbay {

inline constexpr int kMaxShortcuts = 4;

// The first entries of the stored list, which may be longer.
std::vector<ToolEntry> GetShownEntries();

// Makes the tools of these tiles the stored list. One that the catalogue lacks is left out, unless
// there is no catalogue to ask.
void RewriteEntryTools(const Tiles& tiles);

}  // namespace kitbay
