#pragma once

#include <memory>
#include <string_view>

#include "catalog/kitbay_group.h"
#include "page/tiles/group_tool_item.h"
#include "page/tiles/intro_tool_item.h"
#include "page/tiles/tile_list.h"

namespace kitbay {

// The featured section: a row of banners, and under it a row of small tiles.
class CIntroducePart final : public CPartBase {
public:
    // Fills the parent, and makes it as high as the rows need.
    void Create() override;

    std::shared_ptr<CGroupToolItem> FindGroupTile(std::wstring_view ids) const {
        return smallTiles_.FindById(ids);
    }
    bool Shows(const ToolInfo& tool) const;
    // What is left of the group for a section of its own.
    ToolList ToolsNotIntroduced(const CKitbayGroup& group) const;
    Tiles GetTiles() const;

private:
    void BuildBanners(const ToolList& tools);
    void BuildRecommended(const ToolList& tools);

    TileList<CIntroToolItem> banners_;
    TileList<CGroupToolItem> smallTiles_;
};

}  // namespace kitbay
