/*
 * Runs a pinned tool's tile: a click starts the tool, or under the manage overlay hands the tile
 * to the removal callback. CreateFromEntry finds the elements before it shows the normal state and
 * picks up a running install. From then on ShowState and ShowPercent write the name, a percentage
 * or a status into the same text element.
 */
#include "page/tiles/shortcut_item.h"

#include "catalog/tool_icons.h"
#include "core/module_state.h"
#include "install/kitbay_status.h"
#include "page/tiles/tile_title.h"
#include "page/tiles/tools_policy.h"
#include "toviui/elements.h"

namespace kitbay {
namespace {

using enum TileState;

enum class ElementId : WORD {
    Icon = 2171,
    Name = 2172,
    Progress = 2176,
    DeleteButton = 2177,
};

constexpr int kBarLift = 1;

}  // namespace

// The callback must not be empty: OnClick calls it directly, and an empty std::function throws.
CShortCutItem::CShortCutItem(std::function<void(const CShortCutItem&)> onRemove)
    : CToolTile(std::make_shared<CToolsUIEventPolicy>()), onRemove_(std::move(onRemove)) {}

void CShortCutItem::CreateFromEntry(const ToolEntry& entry) {
    if (!BuildTile(Locator().GetShortCutItemLayout(), entry)) {
        return;
    }
    name_ = Find<IToviText>(ElementId::Name);
    deleteButton_ = Find<IToviButton>(ElementId::DeleteButton);
    SetImagePath(Find(ElementId::Icon),
                 ResolveIconPath32(entry.Icon.empty() ? entry.SmallIcon : entry.Icon));
    PrepareProgress(ElementId::Progress, kBarLift);
    ShowState(Normal);
    PickUpInstallState();
}

void CShortCutItem::OnClick() {
    const TileState state = CurrentState();
    // A click during a plain install falls through both branches and does nothing, as this tile
    // has no cancel button.
    if (state == Normal || state == Failed) {
        RunClick();
    } else if (OverlayOf(state) == TileOverlay::Manage && IsCursorOverElement(deleteButton_) &&
               !HasStyleBits(deleteButton_, tovi::kStyleDisabled)) {
        onRemove_(*this);
    }
}

TileState CShortCutItem::Adjust(TileState request) const {
    return AdjustShortcutState(request, CurrentState());
}

void CShortCutItem::ShowState(TileState state) {
    SetElementVisible(Progress(), ActivityOf(state) == TileActivity::Installing);
    SetElementVisible(deleteButton_,
                      OverlayOf(state) == TileOverlay::Manage && !IsDeleteUnderWay());
    switch (ActivityOf(state)) {
    case TileActivity::Idle:
        SetProgressValue(Progress(), 0);
        ShowName(kTileNameStyle, GetEntry().Name);
        break;
    case TileActivity::Installing:
        // CurrentState is still the state being left here. Entering an install shows the stored
        // progress, while Installing to InstallingManage keeps the percentage already shown.
        if (ActivityOf(CurrentState()) != TileActivity::Installing) {
            ShowPercent(CKitbayStatus::Instance().GetProgress(GetIds()));
        }
        break;
    case TileActivity::Failed:
        ShowName(kTileFailedStyle, kTileFailedText);
        break;
    }
    // As a tile of my tools says it.
    if (IsDeleteUnderWay()) {
        // Comes after the switch so that the removal text replaces whatever the state has just
        // written.
        ShowName(kTileInstallingStyle, kTileDeletingText);
    }
}

void CShortCutItem::ShowPercent(int percent) {
    CToolTile::ShowPercent(percent);
    ShowName(kTileInstallingStyle, FormatInstallingText(percent));
}

void CShortCutItem::ShowName(std::wstring_view styleName, std::wstring_view text) {
    ApplyTextStyle(name_, styleName);
    SetElementTextByType(name_, text);
}

}  // namespace kitbay
