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
    const ToolInfo* FindTool(std::wstring_view ids) const;

    // The first tool with an id wins. A group that nobody declared is appended, hidden.
    void AddTool(ToolInfo tool);
    // Empties group 0, which only stands for the featured section, and arranges the leading tools.
    void Finish();

    bool operator==(const GroupList& other) const { return groups_ == other.groups_; }

private:
    CKitbayGroup* FindGroupById(int id);

    std::vector<CKitbayGroup> groups_;
    ToolList asRead_;
    std::unordered_map<std::wstring, const ToolInfo*> byUpperCaseIds_;
};

}  // namespace kitbay
