#pragma once

#include "page/tiles/section_tile.h"

namespace kitbay {

// A banner of the featured section: the tool's name and description over its big picture.
class CIntroToolItem final : public CSectionTile {
public:
    static constexpr SIZE kSize{236, 118};

    void Create(const ToolInfo& tool);
    using CPartBase::Create;

private:
    void ClickTool(const ToolInfo& tool) override;
};

}  // namespace kitbay
