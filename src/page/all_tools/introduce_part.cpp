#include "page/all_tools/introduce_part.h"

#include <ranges>

#include "catalog/tool_catalog.h"
#include "page/all_tools/rows.h"
#include "toviui/elements.h"

namespace kitbay {
namespace {

constexpr int kTilesPerRow = 3;
constexpr int kSpaceAbove = 2;
constexpr int kSpaceBelow = 14;

constexpr int kDividerHeight = 11;
constexpr int kDividerIndent = 25;

struct RowShape {
    int height;
    int indent;
    SIZE gap;
};
constexpr RowShape kBannerRow{.height = CIntroToolItem::kSize.cy, .indent = 17, .gap = {10, 4}};
constexpr RowShape kRecommendedRow{.height = 67, .indent = 4, .gap = {2, 0}};

template <class Tile>
void FillRow(ElementRef row, const RowShape& shape, const ToolList& tools, TileList<Tile>& tiles) {
    if (!row) {
        return;
    }
    for (const ToolInfo* tool : tools | std::views::take(kTilesPerRow)) {
        tiles.Add(row)->Create(*tool);
    }
    SetElementIntProperty(row, ToviProperty::Indent, shape.indent);
    SetArrangement(row, shape.gap.cx, shape.gap.cy);
    SetElementHeight(row, tiles.IsEmpty() ? 0 : ScaleForDpi(shape.height));
}

}  // namespace

void CIntroducePart::Create() {
    if (!GetParent() || GetRoot()) {
        return;
    }
    const RecommendLists lists = CToolCatalog::Instance().GetRecommendLists();
    BuildBanners(lists.imageList);
    if (!lists.plainList.empty()) {
        BuildRecommended(lists.plainList);
    }
    FitToChildren(GetParent(), ScaleForDpi(kSpaceBelow));
}

void CIntroducePart::BuildBanners(const ToolList& tools) {
    if (!tools.empty()) {
        const auto spacer = CreateContainerElement();
        AppendChild(GetParent(), spacer);
        SetElementRect(spacer,
                       win::WithHeight(GetElementRect(GetParent()), ScaleForDpi(kSpaceAbove)));
    }
    SetRoot(AddRow(GetParent()));
    FillRow(GetRoot(), kBannerRow, tools, banners_);
}

void CIntroducePart::BuildRecommended(const ToolList& tools) {
    if (banners_.Count() == kTilesPerRow) {
        AddSpacerRow(GetParent(), kDividerHeight, kDividerIndent);
    }
    FillRow(AddRow(GetParent()), kRecommendedRow, tools, smallTiles_);
}

bool CIntroducePart::Shows(const ToolInfo& tool) const {
    return smallTiles_.FindById(tool.IDS) || banners_.FindById(tool.IDS);
}

ToolList CIntroducePart::ToolsNotIntroduced(const CKitbayGroup& group) const {
    ToolList tools = group.GetTools();
    std::erase_if(tools, [this](const ToolInfo* tool) { return Shows(*tool); });
    return tools;
}

Tiles CIntroducePart::GetTiles() const {
    Tiles tiles = smallTiles_.Snapshot();
    tiles.insert(tiles.end(), banners_.begin(), banners_.end());
    return tiles;
}

}  // namespace kitbay
