#include "page/tiles/entry_tool_item.h"

#include "catalog/tool_icons.h"
#include "core/module_state.h"
#include "page/tiles/tile_title.h"
#include "toviui/elements.h"

namespace kitbay {

void CEntryToolItem::Create(const ToolEntry& entry) {
    CKitbayItem::Create(entry);
    if (const auto root = GetRoot()) {
        SetImagePath(Icon(), ResolveIconPath32(entry.SmallIcon));
        root->SetText(win::Bstr(entry.Name).Get());
    }
}

void CEntryToolItem::SetTool(const ToolInfo& tool) {
    KeepTool(&tool);
    SetImagePath(Icon(), ResolveIconPath32(tool.IconPath_32));
}

void CEntryToolItem::SetState(int requested) {
    CKitbayItem::SetState(requested);
    // Returning to normal gives the name the style that it has without a skin.
    const auto theme = ModuleState::Instance().ThemeName();
    if (theme && static_cast<TileState>(requested) == TileState::Normal) {
        ApplySkin(*theme);
    }
}

TileState CEntryToolItem::Adjust(TileState request) const {
    const TileState state = CKitbayItem::Adjust(request);
    return OverlayOf(state) == TileOverlay::None ? state
                                                 : StateOf(ActivityOf(state), TileOverlay::None);
}

LONG CEntryToolItem::OnEvent(DWORD entered, DWORD left, ElementRef sender) {
    if (!sender || sender->GetControlType() != ToviControlType::Container) {
        return 0;
    }
    const bool normal = CurrentState() == TileState::Normal;
    if (IsSkinApplied()) {
        // The mouse may leave while the install that it started is running.
        ModifyElementState(Title(), normal ? entered : 0, left);
    } else if (normal) {
        StyleTitleForMouse(entered, left);
    }
    return 0;
}

void CEntryToolItem::StyleTitleForMouse(DWORD entered, DWORD left) {
    if (entered & tovi::kStatePressed) {
        SetElementStyle(Title(), GetEntryItemTextStyles().click);
    } else if (left & (tovi::kStateHover | tovi::kStatePressed)) {
        ApplyTextStyle(Title(), kTileNameStyle);
    } else if (entered & tovi::kStateHover) {
        SetElementStyle(Title(), GetEntryItemTextStyles().hover);
    }
}

}  // namespace kitbay
