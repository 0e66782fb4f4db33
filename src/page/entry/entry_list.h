// The user's pinned tools, as the entry strip and the edit panel show and store them.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "catalog/entry_tool_store.h"
#include "catalog/tool_entry.h"

namespace kitbay {

inline constexpr int kMaxShortcuts = 4;

// The first entries of the stored list, which may be longer.
std::vector<ToolEntry> GetShownEntries();
// How many of these entries a row of shortcuts shows: those the catalogue knows, unless there is
// no catalogue to ask.
int CountShown(const std::vector<ToolEntry>& entries);

// Changes the list as it is stored when the change's turn comes, and stores what a row of shortcuts
// can show of the result, in the catalogue's words. An entry that the catalogue lacks is left out,
// unless there is no catalogue to ask. The store shows the change at once.
ListChange EditEntryTools(std::function<void(std::vector<ToolEntry>&)> change);

// Puts the entry in front of the one of `successorIds`, or at the end when there is none. An entry
// of the same tool leaves its place.
void PlaceEntry(std::vector<ToolEntry>& entries, const ToolEntry& entry,
                std::wstring_view successorIds);

// Unpins the tools that have left the catalogue or the user's list. Only the shown ones stay.
void PruneEntryTools();

}  // namespace kitbay
