#pragma once

#include "catalog/tool_info.h"
#include "page/tiles/group_tool_item.h"
#include "page/tiles/tile_list.h"

namespace kitbay {

// The tiles of one group, three to a row. Those after the ninth wait behind a show-more row.
class CGroupToolsPart final : public CPartBase {
public:
    void Build(const ToolList& tools);
    // There is no way back. The parent keeps its height.
    void ShowAll();

    // Null for a section of up to nine tiles.
    ElementRef GetShowMore() const { return showMore_; }
    const TileList<CGroupToolItem>& GetTiles() const { return tiles_; }

private:
    void AddShowMore();

    TileList<CGroupToolItem> tiles_;
    ComPtr<IToviContainer> showMore_;
};

// What can be clicked in the show-more row.
enum class ShowMoreId : WORD { Link = 9039, Button = 9042 };

}  // namespace kitbay
