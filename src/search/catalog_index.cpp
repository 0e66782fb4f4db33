#include "search/catalog_index.h"

#include "catalog/tool_catalog.h"

namespace kitbay {

void IndexCatalogue(SearchIndex& index) {
    if (!index.IsEmpty()) {
        return;
    }
    for (const CKitbayGroup* group : CToolCatalog::Instance().GetGroups()) {
        if (group->Name.empty()) {
            continue;
        }
        for (const ToolInfo* tool : group->GetTools()) {
            index.AddToIndex(tool->IDS, tool->Name, tool->Description);
        }
    }
}

}  // namespace kitbay
