/*
 * Builds a banner tile through the shared section Fill, then lays a mask image, bar insets and a
 * hand cursor over it, and reports a click to the statistics before running it.
 */
#include "page/tiles/intro_tool_item.h"

#include "catalog/tool_info.h"
#include "core/module_state.h"
#include "core/stat_reporter.h"
#include "toviui/elements.h"

namespace kitbay {
namespace {

enum class ElementId : WORD { Mask = 2135 };

constexpr wchar_t kLayoutFile[] = LR"(Kitbay\Xml\BigIntroItemV13.xml)";
constexpr wchar_t kMaskFile[] = LR"(Kitbay\Images\intromask.png)";
constexpr RECT kBarInsets{60, 5, 60, 7};

constexpr SectionTileLayout kLayout{.size = CIntroToolItem::kSize,
                                    .name = 2136,
                                    .description = 2137,
                                    .picture = 2134,
                                    .progress = 2174,
                                    .hoverButton = 2215,
                                    .cancelButton = 2217};

}  // namespace

void CIntroToolItem::Create(const ToolInfo& tool) {
    if (!Fill(Locator().ResolveThemePath(kLayoutFile), kLayout, tool, tool.BigImgPath)) {
        return;
    }
    // These steps need the elements that Fill has built, so they come after its failure check.
    SetImagePath(Find(ElementId::Mask), Locator().ResolveThemePath(kMaskFile));
    SetElementEffectRecord(Progress(), kBarInsets);
    SetHandCursor(GetRoot());
}

void CIntroToolItem::ClickTool(const ToolInfo& tool) {
    // The base passes a click on while the tile is not Installing, so a click on the cancel button
    // is not counted here.
    CStatReporter::Instance().ReportFunction(tool.IDS, L"install", L"Kitbay_Banner");
    RunClick();
}

}  // namespace kitbay
