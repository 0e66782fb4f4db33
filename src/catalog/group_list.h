#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/kitbay_group.h"

namespace kitbay {

// The groups that one load has read, with an index of their tools.
class GroupList {
public:
    explicit GroupList(std::vector<CKitbayGroup> declared = {}) : groups_(std::move(declared)) {}

    const std::vector<CKitbayGroup>& Groups() const { return groups_; }
    // Every tool, in the order in which the files were read.
    const ToolList& ToolsAsRead() const { return asRead_; }
    const ToolInfo* FindToolInGroups(std::wstring_view ids) const;

    // The first tool with an id wins. A group that nobody declared is appended, hidden. Group 0
    // only stands for the featured section and stays empty.
    void AddTool(ToolInfo&& tool);
    // Arranges the leading tools of each group, once all tools are in.
    void ApplyIdsOrder();

    bool operator==(const GroupList& other) const { return groups_ == other.groups_; }

private:
    CKitbayGroup* FindGroupById(int id);

    std::vector<CKitbayGroup> groups_;
    ToolList asRead_;
    std::unordered_map<std::wstring, const ToolInfo*> byUpperCaseIds_;
};

}  // namespace kitbay
