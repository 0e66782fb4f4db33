/*
 * Gives the section tiles their common body: Fill builds and fills the layout from a table of
 * element ids, and OnClick sends a click either to the cancel button or to the subclass's
 * ClickTool. ShowState switches between the normal and the installing look, while OnEvent shows
 * the install button on hover. A subclass calls Fill first and adds its own elements if it returns
 * true.
 */
#include "page/tiles/section_tile.h"

#include "catalog/tool_catalog.h"
#include "install/kitbay_status.h"
#include "page/tiles/group_policy.h"
#include "toviui/elements.h"

namespace kitbay {
namespace {

constexpr int kBarLift = 2;

}  // namespace

CSectionTile::CSectionTile() : CToolTile(std::make_shared<CGroupUIEventPolicy>()) {}

bool CSectionTile::Fill(const std::wstring& layoutPath, const SectionTileLayout& layout,
                        const ToolInfo& tool, const std::wstring& picturePath) {
    KeepTool(&tool);
    if (!BuildTile(layoutPath, ToolEntry::Of(tool))) {
        return false;
    }
    SetElementRect(GetRoot(), win::RectAt(0, 0, layout.size.cx, layout.size.cy),
                   ToviRectMode::DesignPixels);
    SetElementTextByType(Find(layout.name), tool.Name);
    SetElementTextByType(Find(layout.description), tool.Description);
    SetImagePath(Find(layout.picture), picturePath);
    PrepareProgress(layout.progress, kBarLift);

    hoverButton_ = Find<IToviButton>(layout.hoverButton);
    cancelButton_ = Find<IToviButton>(layout.cancelButton);
    HideElement(hoverButton_);
    HideElement(cancelButton_);
    PickUpInstallState();
    return true;
}

void CSectionTile::OnClick() {
    if (CurrentState() == TileState::Installing) {
        if (IsCursorOverElement(cancelButton_)) {
            CancelInstall();
        }
    } else if (const ToolInfo* tool = EnsureTool()) {
        // The cursor is still over the tile after a click, so no leave event has hidden the button
        // yet.
        SetElementVisibleRedraw(hoverButton_, false);
        ClickTool(*tool);
    }
}

TileState CSectionTile::Adjust(TileState request) const {
    return AdjustSectionTileState(request, CurrentState());
}

void CSectionTile::ShowState(TileState state) {
    const bool installing = state == TileState::Installing;
    SetElementVisible(Progress(), installing);
    SetElementVisible(cancelButton_, installing);
    const CKitbayStatus& status = CKitbayStatus::Instance();
    if (!installing) {
        ShowPercent(0);
    } else if (!status.IsInstalling(GetIds())) {
        ShowPercent(status.GetProgress(GetIds()));
    }
}

bool CSectionTile::IsReportFor(const ToolInfo&, const std::wstring& id) const {
    return HasIds(id);
}

LONG CSectionTile::OnEvent(DWORD entered, DWORD left, ElementRef) {
    // Leaving is tested first, so it wins if one event carries both changes.
    if (left & tovi::kStateHover) {
        SetElementVisibleRedraw(hoverButton_, false);
    } else if ((entered & tovi::kStateHover) && InvitesToInstall()) {
        SetElementVisibleRedraw(hoverButton_, true);
    }
    return 0;
}

bool CSectionTile::InvitesToInstall() const {
    const CEntryToolStore* store = CToolCatalog::Instance().GetEntryStore();
    // Without a store nothing is known about what is installed, so the tile does not invite.
    return CurrentState() == TileState::Normal && store && !store->ContainsInstalled(GetIds());
}

}  // namespace kitbay
