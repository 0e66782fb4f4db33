#include "catalog/group_list.h"

#include <algorithm>

#include "win/strings.h"

namespace kitbay {
namespace {

constexpr int kFeaturedGroupId = 0;

}  // namespace

const ToolInfo* GroupList::FindToolInGroups(std::wstring_view ids) const {
    const auto found = byUpperCaseIds_.find(win::ToUpper(ids));
    return found == byUpperCaseIds_.end() ? nullptr : found->second;
}

void GroupList::AddTool(ToolInfo&& tool) {
    const auto [slot, isFirst] = byUpperCaseIds_.try_emplace(win::ToUpper(tool.IDS));
    if (!isFirst) {
        return;
    }
    CKitbayGroup* const known = FindGroupById(tool.GroupID);
    CKitbayGroup& group = known ? *known : groups_.emplace_back(tool.GroupID);
    // A tool of the featured group uses up its id and is not listed.
    if (group.Id != kFeaturedGroupId) {
        slot->second = &group.InsertByOrder(std::move(tool));
        asRead_.push_back(slot->second);
    }
}

void GroupList::ApplyIdsOrder() {
    std::ranges::for_each(groups_, &CKitbayGroup::ApplyIdsOrder);
}

CKitbayGroup* GroupList::FindGroupById(int id) {
    const auto found = std::ranges::find(groups_, id, &CKitbayGroup::Id);
    return found == groups_.end() ? nullptr : &*found;
}

}  // namespace kitbay
