/*
 * Draws a tool tile whose look and click both follow its state, which is read as an activity plus
 * an overlay. Create builds the layout, finds the elements, fits them to the entry strip where
 * that applies, and then picks up an install that may already be running. Later requests go
 * through Adjust, and ShowState repaints the marks and the title. ShowState has to run while
 * CurrentState still gives the state being left, because ShowInstalling compares the two.
 */
#include "page/tiles/kitbay_item.h"

#include "catalog/tool_icons.h"
#include "core/module_state.h"
#include "install/executor_client.h"
#include "install/kitbay_status.h"
#include "page/tiles/tile_title.h"
#include "page/tiles/tools_policy.h"
#include "toviui/elements.h"

namespace kitbay {
namespace {

enum class ElementId : WORD {
    Icon = 2071,
    Title = 2072,
    Progress = 2076,
    DeleteButton = 2140,
    CancelButton = 2220,
    EditMark = 9031,
    RecentFlag = 9032,
};

constexpr int kTitleMargin = 5;
constexpr int kBarLift = 2;

// How a tile is laid out in one of the host's places for the entry strip, in design pixels.
struct EntryPlace {
    SIZE tile;
    int iconTop;
    int iconSize;
    int titleTop;
    POINT button;
    bool keepsBackground;
};

constexpr EntryPlace kCompactPlace{{72, 64}, 8, 28, 40, {39, 0}, false};
constexpr EntryPlace kLargePlace{{80, 84}, 16, 36, 57, {49, 7}, true};
constexpr int kEntryTitleHeight = 20;
constexpr int kEntryButtonSize = 18;

// Shared by the tiles of the whole process. ApplySkin sets it for an entry item and nothing sets
// it back.
bool skinApplied = false;

// The compact place wins if the host reports both. Null means that neither applies, and
// FitToEntryPlace then keeps the layout's own geometry.
const EntryPlace* CurrentEntryPlace() {
    const ModuleState& state = ModuleState::Instance();
    if (state.HasCompactEntryPlace()) {
        return &kCompactPlace;
    }
    return state.HasLargeEntryPlace() ? &kLargePlace : nullptr;
}

}  // namespace

CKitbayItem::CKitbayItem() : CToolTile(std::make_shared<CToolsUIEventPolicy>()) {}

void CKitbayItem::Init(const ToolInfo& tool) {
    // Kept before Create, which is virtual, so that an overriding Create already finds the tool in
    // place.
    KeepTool(&tool);
    Create(ToolEntry::Of(tool));
}

void CKitbayItem::Create(const ToolEntry& entry) {
    const std::wstring layout =
        IsEntryItem() ? Locator().GetEntryItemLayout() : Locator().GetToolItemLayout();
    if (!BuildTile(layout, entry)) {
        return;
    }
    FindElements();
    // Comes before SetFittedText, which measures the title: the strip's place changes that width,
    // and a name measured earlier could be centred or cut for the wrong room.
    FitToEntryPlace();
    SetImagePath(icon_, ResolveIconPath(entry.Icon));
    SetFittedText(entry.Name, title_);
    // The starting look comes first, so that it cannot hide the bar or buttons that
    // PickUpInstallState may bring up.
    ShowMarks(TileState::Normal);
    PickUpInstallState();
    // A tile built while its tool is being taken off, on any road.
    if (IsDeleteUnderWay()) {
        ShowRemoval();
    }
}

void CKitbayItem::FindElements() {
    icon_ = Find<IToviImage>(ElementId::Icon);
    title_ = Find<IToviText>(ElementId::Title);
    deleteButton_ = Find<IToviButton>(ElementId::DeleteButton);
    cancelButton_ = Find<IToviButton>(ElementId::CancelButton);
    editMark_ = Find<IToviButton>(ElementId::EditMark);
    recentFlag_ = Find<IToviImage>(ElementId::RecentFlag);
    PrepareProgress(ElementId::Progress, kBarLift);
}

void CKitbayItem::FitToEntryPlace() {
    const EntryPlace* place = IsEntryItem() ? CurrentEntryPlace() : nullptr;
    if (!place) {
        return;
    }
    const ComPtr<IToviContainer> root = GetRoot();
    const RECT origin = GetElementRect(root);
    // Takes left and width already scaled, but top and height in design pixels, which it scales
    // itself. Passing a scaled height would scale it twice.
    const auto inTile = [&](int left, int top, int width, int height) {
        return win::RectAt(origin.left + left, origin.top + ScaleForDpi(top), width,
                           ScaleForDpi(height));
    };
    const int width = ScaleForDpi(place->tile.cx);
    const int iconWidth = ScaleForDpi(place->iconSize);
    const RECT tile = inTile(0, 0, width, place->tile.cy);
    // Centred from scaled widths. In the compact place at 150 percent the tile is 108 wide and the
    // icon 42, so the icon starts at (108 - 42) / 2 = 33, and its top of 8 becomes 12.
    const RECT icon = inTile((width - iconWidth) / 2, place->iconTop, iconWidth, place->iconSize);
    const RECT button = inTile(ScaleForDpi(place->button.x), place->button.y,
                               ScaleForDpi(kEntryButtonSize), kEntryButtonSize);

    SetElementRect(root, tile);
    if (!place->keepsBackground) {
        SetElementBackground(root, nullptr);
        ModifyElementStyle(root, tovi::kStyleTransparent);
    }
    SetElementRect(icon_, icon);
    ModifyElementFormat(icon_, tovi::kFormatImageStretch);
    SetElementRect(title_, inTile(0, place->titleTop, width, kEntryTitleHeight));
    SetElementRect(Progress(), icon);
    SetElementRect(deleteButton_, button);
    // The two buttons can share one spot because ShowMarks shows cancel without an overlay and
    // delete under the manage overlay, so not both at once.
    SetElementRect(cancelButton_, button);

    // The skin's layer starts hidden and is shown by ApplySkin, so it must exist before the theme
    // is applied below.
    skinBackground_ = CreateContainerElement();
    AppendChild(root, skinBackground_);
    SetElementRect(skinBackground_, tile);
    ModifyElementStyle(skinBackground_, tovi::kStyleTransparent, tovi::kStyleVisible);
    if (const auto theme = ModuleState::Instance().ThemeName()) {
        ApplySkin(*theme);
    }
}

void CKitbayItem::SetTool(const ToolInfo& tool) {
    KeepTool(&tool);
    SetFittedText(tool.Name, title_);
    SetImagePath(icon_, tool.IconPath);
}

void CKitbayItem::ApplySkin(const std::wstring& themeFolder) {
    if (!IsEntryItem()) {
        return;
    }
    const std::wstring skinFile = themeFolder + LR"(\skin.ini)";
    // A missing file or key yields the default 0, so such a theme gets the strip's shortcut style.
    const bool coversAll = ::GetPrivateProfileIntW(L"skin", L"isAll", 0, skinFile.c_str()) != 0;
    skinApplied = true;
    SetElementStyle(title_, coversAll ? FindTextStyle(L"Examine_Shortcut_Desc")
                                      : GetEntryItemTextStyles().shortcut);
    ShowElement(skinBackground_);
}

bool CKitbayItem::IsSkinApplied() {
    return skinApplied;
}

void CKitbayItem::SetFittedText(std::wstring_view text, ElementRef element) {
    // The margin keeps text off the edges: at 100 percent a title 72 wide leaves room for 67. The
    // element must already have its final width.
    const int room = GetElementWidth(element) - ScaleForDpi(kTitleMargin);
    if (TextFitsElement(room, text, element)) {
        // Centring and the ellipsis replace each other, so each branch sets one and clears the
        // other. The same title may go from a short name to a long status text and back.
        ModifyElementFormat(element, tovi::kFormatTextCenter, tovi::kFormatTextEllipsis);
    } else {
        ModifyElementFormat(element, tovi::kFormatTextEllipsis, tovi::kFormatTextCenter);
    }
    SetElementTextByType(element, text);
}

void CKitbayItem::OnClick() {
    const TileState state = CurrentState();
    // The overlay decides before the activity does. A failed or recent tile without an overlay
    // runs its tool, while under the manage overlay just the delete button responds, whatever the
    // activity.
    switch (OverlayOf(state)) {
    case TileOverlay::None:
        if (state != TileState::Installing) {
            RunClick();
        } else if (IsCursorOverElement(cancelButton_)) {
            CancelInstall();
        }
        break;
    case TileOverlay::Manage:
        if (IsCursorOverElement(deleteButton_)) {
            DeleteTool();
        }
        break;
    case TileOverlay::Edit:
        if (onPicked_) {
            // The pick waits for the lists' turn, and what that wait serves may remove this tile.
            const auto self = KeepAlive();
            onPicked_(*this);
        }
        break;
    }
}

void CKitbayItem::SetState(int requested) {
    const TileState before = CurrentState();
    CToolTile::SetState(requested);
    const TileState now = CurrentState();
    // Only once the tile stands in its state: the start reports at once, and the report must find
    // the tile there, or it would show the look of another state.
    if (now != before && ActivityOf(now) == TileActivity::Installing &&
        OverlayOf(now) != TileOverlay::None) {
        if (const ToolInfo* tool = EnsureTool()) {
            CExecutorClient::Instance().DispatchUnlessInstalling(*tool);
        }
    }
}

TileState CKitbayItem::Adjust(TileState request) const {
    return AdjustToolTileState(request, CurrentState());
}

void CKitbayItem::ShowState(TileState state) {
    ShowMarks(state);
    switch (ActivityOf(state)) {
    case TileActivity::Idle:
        SetProgressValue(Progress(), 0);
        // Recent has no row of its own in the state table and so counts as idle. Its title is left
        // as it stands.
        if (state != TileState::Recent) {
            ShowTitle(kTileNameStyle, GetEntry().Name);
        }
        break;
    case TileActivity::Installing:
        ShowInstalling(OverlayOf(state));
        break;
    case TileActivity::Failed:
        ShowTitle(kTileFailedStyle, kTileFailedText);
        break;
    }
    // Whatever the mode or the install does meanwhile, the tile says that it is on its way out.
    if (IsDeleteUnderWay()) {
        ShowTitle(kTileInstallingStyle, kTileDeletingText);
    }
}

void CKitbayItem::ShowMarks(TileState state) {
    SetElementVisible(Progress(), ActivityOf(state) == TileActivity::Installing);
    // Compares the whole state, not just the activity: InstallingManage shows the bar without the
    // cancel button, while Installing shows both.
    SetElementVisible(cancelButton_, state == TileState::Installing);
    SetElementVisible(deleteButton_,
                      OverlayOf(state) == TileOverlay::Manage && !IsDeleteUnderWay());
    SetElementVisible(editMark_, OverlayOf(state) == TileOverlay::Edit);
    SetElementVisible(recentFlag_, state == TileState::Recent);
}

void CKitbayItem::ShowInstalling(TileOverlay overlay) {
    // An install that was begun elsewhere leaves the name in place until its first report.
    const CKitbayStatus& status = CKitbayStatus::Instance();
    // Still the state being left. If the new state were stored before this runs, this would always
    // read Installing and the first percentage would not be shown.
    const TileActivity before = ActivityOf(CurrentState());
    const bool awaitsReport = before == TileActivity::Idle && overlay == TileOverlay::None &&
                              status.IsInstalling(GetIds());
    // Going from Installing to InstallingManage leaves the last percentage alone. Going from
    // Normal to Installing waits if the install is already known, and otherwise shows the stored
    // progress at once, as does a retry after a failure.
    if (before != TileActivity::Installing && !awaitsReport) {
        ShowPercent(status.GetProgress(GetIds()));
    }
}

void CKitbayItem::ShowPercent(int percent) {
    CToolTile::ShowPercent(percent);
    ShowTitle(kTileInstallingStyle, FormatInstallingText(percent));
}

void CKitbayItem::ShowTitle(std::wstring_view styleName, std::wstring_view text) {
    ApplyTitleStyle(styleName);
    SetFittedText(text, title_);
}

void CKitbayItem::ApplyTitleStyle(std::wstring_view styleName) {
    std::optional<std::wstring> theme = ModuleState::Instance().ThemeName();
    // All three must match. ApplySkin sets a style on the title directly, so the style pointer
    // then differs and the next title is styled afresh, even under the same name and theme.
    if (titleStyle_.name == styleName && titleStyle_.theme == theme &&
        titleStyle_.style.Get() == GetElementStyle(title_).Get()) {
        return;
    }
    ApplyTextStyle(title_, styleName);
    // Read back after styling, so that the pointer is the one the title really carries. Holding a
    // reference keeps that style alive, so its address cannot come to mean another style.
    titleStyle_ = {std::wstring(styleName), std::move(theme), GetElementStyle(title_)};
}

}  // namespace kitbay
