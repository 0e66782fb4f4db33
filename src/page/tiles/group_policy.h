#pragma once

#include "page/tiles/tools_policy.h"

namespace kitbay {

// The policy of the catalogue's own tiles: the tool also joins the user's list.
class CGroupUIEventPolicy final : public CToolsUIEventPolicy {
public:
    void UpdateAsync(const ToolInfo& tool) override;

private:
    void Start(const ToolInfo& tool) override;
    void Install(const ToolInfo& tool) override;
};

}  // namespace kitbay
