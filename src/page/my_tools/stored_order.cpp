#include "page/my_tools/stored_order.h"

#include <algorithm>

#include "catalog/entry_tool_store.h"
#include "win/strings.h"

namespace kitbay {
namespace {

// The size of the list when it lacks the id.
int IndexOf(const std::vector<ToolEntry>& entries, std::wstring_view ids) {
    const auto found = std::ranges::find_if(
        entries, [&](const ToolEntry& entry) { return win::EqualsNoCase(entry.Ids, ids); });
    return static_cast<int>(found - entries.begin());
}

}  // namespace

void MoveInstalledBefore(std::vector<ToolEntry>& entries, std::wstring_view ids,
                         const std::vector<std::wstring>& followers) {
    int target = static_cast<int>(entries.size());
    for (const std::wstring& follower : followers) {
        target = std::min(target, IndexOf(entries, follower));
    }

    const int first = IndexOf(entries, ids);
    if (first >= target) {
        MoveEntry(entries, first, target);
        return;
    }
    // A tile stands where its tool first occurs, so no repeat may stay behind.
    for (int index = target - 1; index >= first; --index) {
        if (win::EqualsNoCase(entries[index].Ids, ids)) {
            MoveEntry(entries, index, --target);
        }
    }
}

}  // namespace kitbay
