#include "catalog/kitbay_group.h"

#include <algorithm>
#include <unordered_map>

#include "catalog/ids_list.h"
#include "catalog/new_marks.h"
#include "win/strings.h"

namespace kitbay {

const ToolInfo* CKitbayGroup::GetTool(size_t index) const {
    return index < tools_.size() ? tools_[index].get() : nullptr;
}

ToolList CKitbayGroup::GetTools() const {
    ToolList tools(tools_.size());
    std::ranges::transform(tools_, tools.begin(), [](const auto& tool) { return tool.get(); });
    return tools;
}

unsigned CKitbayGroup::UnseenNewValue() const {
    return kitbay::UnseenNewValue(Id, New);
}

const ToolInfo& CKitbayGroup::InsertByOrder(ToolInfo&& tool) {
    const auto place = std::ranges::upper_bound(tools_, tool.Order, {}, &ToolInfo::Order);
    return **tools_.insert(place, std::make_unique<const ToolInfo>(std::move(tool)));
}

void CKitbayGroup::ParseIdsList(std::wstring_view text) {
    leadingIds_ = SplitIdsList(text);
}

void CKitbayGroup::ApplyIdsOrder() {
    if (leadingIds_.empty()) {
        return;
    }
    std::unordered_map<std::wstring, size_t> places;
    for (const std::wstring& ids : leadingIds_) {
        places.try_emplace(win::ToUpper(ids), places.size());
    }
    std::ranges::stable_sort(tools_, {}, [&](const auto& tool) {
        const auto listed = places.find(win::ToUpper(tool->IDS));
        return listed == places.end() ? places.size() : listed->second;
    });
}

bool CKitbayGroup::operator==(const CKitbayGroup& other) const {
    const auto attributes = [](const auto& tool) -> const ToolAttributes& { return *tool; };
    return Id == other.Id && Show == other.Show && New == other.New && Name == other.Name &&
           std::ranges::equal(tools_, other.tools_, {}, attributes, attributes);
}

}  // namespace kitbay
