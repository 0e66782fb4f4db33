#include "page/entry/entry_list.h"

#include "catalog/tool_catalog.h"

namespace kitbay {

std::vector<ToolEntry> GetShownEntries() {
    const CEntryToolStore* store = CToolCatalog::Instance().GetEntryStore();
    std::vector<ToolEntry> entries = store ? store->GetEntries() : std::vector<ToolEntry>();
    if (std::ssize(entries) > kMaxShortcuts) {
        entries.resize(kMaxShortcuts);
    }
    return entries;
}

void RewriteEntryTools(const Tiles& tiles) {
    CToolCatalog& catalog = CToolCatalog::Instance();
    // Asked first, because the catalogue may be published during the loop.
    const bool hasCatalog = catalog.HasTools();
    std::vector<ToolEntry> entries;
    for (const auto& tile : tiles) {
        if (const ToolInfo* tool = tile->EnsureTool()) {
            entries.push_back(ToolEntry::Of(*tool));
        } else if (!hasCatalog) {
            entries.push_back(tile->GetEntry());
        }
    }
    if (CEntryToolStore* store = catalog.GetEntryStore()) {
        store->ReplaceEntries(std::move(entries));
    }
}

}  // namespace kitbay
