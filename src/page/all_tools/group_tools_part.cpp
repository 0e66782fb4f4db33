#include "page/all_tools/group_tools_part.h"

#include <algorithm>

#include "core/module_state.h"
#include "page/all_tools/rows.h"
#include "toviui/elements.h"
#include "toviui/layout.h"

namespace kitbay {
namespace {

constexpr wchar_t kShowMoreLayout[] = LR"(Kitbay\Xml\ShowMore.xml)";

constexpr int kTilesPerRow = 3;
constexpr int kTilesAtFirst = 9;
constexpr int kTileGap = 2;
constexpr int kRowGap = 14;
constexpr int kRowGapIndent = 5;
constexpr int kXpTextNudge = 3;

int HeightOfTiles(int count) {
    const int rows = (count + kTilesPerRow - 1) / kTilesPerRow;
    const int gaps = std::max(rows - 1, 0);
    return rows * ScaleForDpi(CGroupToolItem::kSize.cy) + gaps * ScaleForDpi(kRowGap);
}

}  // namespace

void CGroupToolsPart::Build(const ToolList& tools) {
    SetRoot(AddRow(GetParent()));
    const ComPtr<IToviContainer> root = GetRoot();
    if (!root) {
        return;
    }
    for (const ToolInfo* tool : tools) {
        const int placed = tiles_.Count();
        if (placed == kTilesAtFirst) {
            AddShowMore();
        }
        if (placed > 0 && placed % kTilesPerRow == 0) {
            AddSpacerRow(root, kRowGap, kRowGapIndent);
        }
        tiles_.Add(root)->Create(*tool);
    }
    SetArrangement(root, kTileGap, 0);
    const int shown = std::min(tiles_.Count(), kTilesAtFirst);
    SetElementHeight(root, HeightOfTiles(shown) + GetElementHeight(showMore_));
}

void CGroupToolsPart::AddShowMore() {
    showMore_ = LoadLayoutUnder(Locator().ResolveThemePath(kShowMoreLayout), GetRoot());
    NudgeTextDownOnXp(FindChildElement(showMore_, ShowMoreId::Link), kXpTextNudge);
}

void CGroupToolsPart::ShowAll() {
    SetElementRect(showMore_, {});
    HideElement(showMore_);
    SetElementHeight(GetRoot(), HeightOfTiles(tiles_.Count()));
}

}  // namespace kitbay
