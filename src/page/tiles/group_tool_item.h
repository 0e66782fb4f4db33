#pragma once

#include "page/tiles/section_tile.h"

namespace kitbay {

// The tile of a group section, and the small tile of the featured one: icon, name, description,
// and a badge until a new tool has been opened.
class CGroupToolItem final : public CSectionTile {
public:
    static constexpr SIZE kSize{244, 64};

    void Create(const ToolInfo& tool);
    using CPartBase::Create;

    // Takes the badge away for good, and the mark of the tool's group with it.
    void MarkNewVersionSeen();

private:
    void ClickTool(const ToolInfo& tool) override;

    ComPtr<IToviImage> newBadge_;
};

}  // namespace kitbay
