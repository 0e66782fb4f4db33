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
    SetFittedText(GetEntry().Name, Title());
    SetImagePath(Icon(), ResolveIconPath32(tool.IconPath_32));
}

void CEntryToolItem::SetState(int requested) {
    CKitbayItem::SetState(requested);
    // The name follows the mouse only in the normal state. A press that starts an install ends it
    // before the release and the leave arrive, so what the mouse left on the name goes now.
    if (CurrentState() != TileState::Normal) {
        ModifyElementState(Title(), 0, tovi::kStateHover | tovi::kStatePressed);
    }
    // Returning to normal gives the name the style that it has without a skin.
    const auto theme = ModuleState::Instance().ThemeName();
    if (theme && static_cast<TileState>(requested) == TileState::Normal) {
        ApplySkin(*theme);
    }
}

TileState CEntryToolItem::Adjust(TileState request) const {
    return AdjustEntryTileState(request, CurrentState());
}

LONG CEntryToolItem::OnEvent(DWORD entered, DWORD left, ElementRef sender) {
    if (!sender || sender->GetControlType() != ToviControlType::Container) {
        return 0;
    }
    if (CurrentState() != TileState::Normal) {
        return 0;
    }
    if (IsSkinApplied()) {
        ModifyElementState(Title(), entered, left);
    } else {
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
