#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/tool_info.h"

namespace kitbay {

// One group of the catalogue and the records it owns. Only the load changes a group, before it is
// published, so readers need no lock.
class CKitbayGroup {
public:
    explicit CKitbayGroup(int id) : Id(id) {}

    // Null outside the list.
    const ToolInfo* GetTool(size_t index) const;
    ToolList GetTools() const;

    // New while the user has not seen it, else 0.
    unsigned UnseenNewValue() const;

    // The tool goes behind those of the same Order.
    const ToolInfo& InsertByOrder(ToolInfo&& tool);
    void ParseIdsList(std::wstring_view text);
    // Moves the tools of the id list to the front, in that list's order.
    void ApplyIdsOrder();

    // Whether the catalogue files said the same of both groups and of their tools.
    bool operator==(const CKitbayGroup& other) const;

    int Id;
    int Show = 0;
    int New = 0;
    std::wstring Name;

private:
    std::vector<std::unique_ptr<const ToolInfo>> tools_;
    std::vector<std::wstring> leadingIds_;
};

}  // namespace kitbay
