/*
 * Builds a section tile with a badge on top of what the shared section body shows, and takes that
 * badge away after a click. Create hands its layout ids to Fill, and the base's click handling
 * comes back through ClickTool, which runs the click first and then marks the tool's new value as
 * seen.
 */
#include "page/tiles/group_tool_item.h"

#include "catalog/new_marks.h"
#include "catalog/tool_icons.h"
#include "catalog/tool_info.h"
#include "core/module_state.h"
#include "page/main/main_ui.h"
#include "page/pages.h"
#include "toviui/elements.h"

namespace kitbay {
namespace {

enum class ElementId : WORD { NewBadge = 2251 };

constexpr SectionTileLayout kLayout{.size = CGroupToolItem::kSize,
                                    .name = 2130,
                                    .description = 2131,
                                    .picture = 2129,
                                    .progress = 2178,
                                    .hoverButton = 2214,
                                    .cancelButton = 2216};

}  // namespace

void CGroupToolItem::Create(const ToolInfo& tool) {
    if (!Fill(Locator().GetGroupToolItemLayout(), kLayout, tool, ResolveIconPath(tool.IconPath))) {
        return;
    }
    ModifyElementFormat(Find(kLayout.description), tovi::kFormatTextOneLine);
    newBadge_ = Find<IToviImage>(ElementId::NewBadge);
    SetElementVisible(newBadge_, UnseenNewValue(tool.id, tool.New) != 0);
}

void CGroupToolItem::ClickTool(const ToolInfo&) {
    RunClick();
    MarkNewVersionSeen();
}

void CGroupToolItem::MarkNewVersionSeen() {
    const ToolInfo* tool = EnsureTool();
    // When MarkNewValueSeen returns false, the badge and the group's mark both stay as they are.
    if (!tool || !MarkNewValueSeen(tool->id, tool->New)) {
        return;
    }
    SetElementVisibleRedraw(newBadge_, false);
    CMainUI* page = FindMainUI();
    // The group's mark needs both a tab for the group and a main UI; without either, just the
    // badge goes.
    if (const auto tab = TabOfGroup(tool->GroupID); tab && page) {
        page->MarkGroupSeen(*tab);
    }
}

}  // namespace kitbay
