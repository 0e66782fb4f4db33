#include "page/entry/entry_list.h"

#include <algorithm>

#include "catalog/tool_catalog.h"
#include "win/strings.h"

namespace kitbay {

std::vector<ToolEntry> GetShownEntries() {
    const CEntryToolStore* store = CToolCatalog::Instance().GetEntryStore();
    std::vector<ToolEntry> entries = store ? store->GetEntries() : std::vector<ToolEntry>();
    if (std::ssize(entries) > kMaxShortcuts) {
        entries.resize(kMaxShortcuts);
    }
    return entries;
}

int CountShown(const std::vector<ToolEntry>& entries) {
    CToolCatalog& catalog = CToolCatalog::Instance();
    if (!catalog.HasTools()) {
        return std::min<int>(std::ssize(entries), kMaxShortcuts);
    }
    const auto known = std::ranges::count_if(
        entries, [&](const ToolEntry& entry) { return catalog.FindTool(entry.Ids) != nullptr; });
    return std::min<int>(known, kMaxShortcuts);
}

ListChange EditEntryTools(std::function<void(std::vector<ToolEntry>&)> change) {
    CToolCatalog& catalog = CToolCatalog::Instance();
    CEntryToolStore* store = catalog.GetEntryStore();
    if (!store) {
        return ListChange::Settled(false);
    }
    // Asked first, because the catalogue may be published meanwhile.
    const bool hasCatalog = catalog.HasTools();
    return store->EditEntries(
        [&catalog, store, hasCatalog, change = std::move(change)](std::vector<ToolEntry>& entries) {
            change(entries);
            std::vector<ToolEntry> shown;
            for (const ToolEntry& entry : entries) {
                if (std::ssize(shown) == kMaxShortcuts) {
                    break;
                }
                if (const ToolInfo* tool = catalog.FindTool(entry.Ids)) {
                    shown.push_back(ToolEntry::Of(*tool));
                } else if (!hasCatalog || !store->WasInstalledAtLoad(entry.Ids)) {
                    // This catalogue may be older than the tool.
                    shown.push_back(entry);
                }
            }
            entries = std::move(shown);
        });
}

void PlaceEntry(std::vector<ToolEntry>& entries, const ToolEntry& entry,
                std::wstring_view successorIds) {
    RemoveEntries(entries, entry.Ids);
    const auto successor = std::ranges::find_if(entries, [&](const ToolEntry& other) {
        return !successorIds.empty() && win::EqualsNoCase(other.Ids, successorIds);
    });
    entries.insert(successor, entry);
}

void PruneEntryTools() {
    CToolCatalog& catalog = CToolCatalog::Instance();
    const CEntryToolStore* store = catalog.GetEntryStore();
    EditEntryTools([&catalog, store](std::vector<ToolEntry>& entries) {
        if (std::ssize(entries) > kMaxShortcuts) {
            entries.resize(kMaxShortcuts);
        }
        std::erase_if(entries, [&](const ToolEntry& entry) {
            const ToolInfo* tool = catalog.FindTool(entry.Ids);
            return tool ? !store->ContainsInstalled(tool->IDS)
                        : store->WasInstalledAtLoad(entry.Ids);
        });
    });
}

}  // namespace kitbay
