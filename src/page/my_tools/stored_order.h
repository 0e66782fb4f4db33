// Carrying the order of the tiles over to the stored list, whose positions need not be theirs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalog/tool_entry.h"

namespace kitbay {

// Moves the entries of `ids` in front of the first of `followers` that the list holds, or to its
// end. A tool without an entry gets none.
void MoveInstalledBefore(std::vector<ToolEntry>& entries, std::wstring_view ids,
                         const std::vector<std::wstring>& followers);

}  // namespace kitbay
