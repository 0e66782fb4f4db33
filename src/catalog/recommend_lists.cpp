#include "catalog/recommend_lists.h"

#include <algorithm>
#include <functional>

#include "win/path.h"

namespace kitbay {

void RecommendLists::Rebuild(ToolList recommended) {
    imageList.clear();
    plainList.clear();
    std::ranges::stable_sort(recommended, std::greater(), &ToolInfo::RecommandOrder);
    for (const ToolInfo* tool : recommended) {
        if (tool->BigImgPath.empty()) {
            plainList.push_back(tool);
        } else if (win::IsFile(tool->BigImgPath)) {
            imageList.push_back(tool);
        }
    }
}

}  // namespace kitbay
