#pragma once

#include <optional>

#include "page/edit_panel/drag_controller.h"
#include "page/edit_panel/entry_tip.h"
#include "page/edit_panel/shortcut_row.h"

namespace kitbay {

class CMyKitbayUI;

// The top of the my-tools view: the switches of its two modes, and the row in which the user
// chooses the tools of the entry strip.
class CEditPanel final : public IDispEventBase {
public:
    explicit CEditPanel(CMyKitbayUI& view) : view_(view) {}

    // Lets go of the view's layout, before that is built again.
    void Reset();
    // The switches also work without Create, and so without a row.
    void BindModeButtons();
    // `resources` holds the pictures and strings of the view's layout.
    void Create(ElementRef host, win::ComRef<IToviResLoader> resources);
    // A load may have changed the stored list.
    void OnCatalogLoaded();
    // Builds the shortcuts anew when they are not what is stored.
    void MatchStore();

    // Either ends whichever mode is on.
    void ToggleEditMode() { Toggle(TileOverlay::Edit); }
    void ToggleManageMode() { Toggle(TileOverlay::Manage); }
    // The view calls this whenever its mode is set.
    void ApplyModeLook(TileOverlay mode);

    // A my-tools tile was clicked in edit mode.
    void OnTilePicked(CToolTile& tile);
    // Null without a row.
    EditDragController* DragController() { return drag_ ? &*drag_ : nullptr; }

    LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef sender) override;

private:
    void Toggle(TileOverlay mode);
    void RefreshModeButtons(TileOverlay mode);

    CMyKitbayUI& view_;
    ComPtr<IToviResLoader> resources_;
    ComPtr<IToviButton> editButton_;
    ComPtr<IToviText> tipText_;
    std::optional<ShortcutRow> row_;
    std::optional<EditDragController> drag_;
    std::optional<CEntryTip> entryTip_;
    CAtlAdviser adviser_;
};

}  // namespace kitbay
