#pragma once

#include "catalog/tool_info.h"

namespace kitbay {

// The tools of the featured section, each list in descending RecommandOrder.
struct RecommendLists {
    // A tool whose banner file is missing joins neither list.
    void Rebuild(ToolList recommended);

    ToolList imageList;
    ToolList plainList;
};

}  // namespace kitbay
