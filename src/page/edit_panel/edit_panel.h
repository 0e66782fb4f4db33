#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "page/edit_panel/drag_controller.h"
#include "page/edit_panel/entry_tip.h"
#include "page/edit_panel/shortcut_row.h"

namespace kitbay {

// The top of the my-tools view: the switches of its two modes, and the row in which the user
// chooses the tools of the entry strip. The view keeps the mode; the panel asks it for another
// through `setMode`.
class CEditPanel final : public IDispEventBase {
public:
    explicit CEditPanel(std::function<void(TileOverlay)> setMode) : setMode_(std::move(setMode)) {}

    // Lets go of the view's layout, before that is built again.
    void Reset();
    // The switches lie in the view's layout. They also work without Create, and so without a row.
    void BindModeButtons(ElementRef viewRoot);
    // `resources` holds the pictures and strings of the view's layout.
    void Create(ElementRef host, win::ComRef<IToviResLoader> resources);
    // A load may have changed the stored list.
    void OnCatalogLoaded();
    // Builds the shortcuts anew when they are not what is stored.
    void MatchStore();

    // Either ends whichever mode is on.
    void ToggleEditMode() { Toggle(TileOverlay::Edit); }
    void ToggleManageMode() { Toggle(TileOverlay::Manage); }
    // The view calls this whenever its mode is set, and so tells the panel.
    void ApplyModeLook(TileOverlay mode);

    // A my-tools tile was clicked in edit mode.
    void OnTilePicked(CToolTile& tile);
    // Null without a row.
    EditDragController* DragController() { return drag_ ? &*drag_ : nullptr; }

    LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef sender) override;

private:
    void ShowEntryTip();
    void Toggle(TileOverlay mode);
    void RefreshModeButtons(TileOverlay mode);

    std::function<void(TileOverlay)> setMode_;
    TileOverlay mode_ = TileOverlay::None;
    ComPtr<IToviElement> viewRoot_;
    ComPtr<IToviResLoader> resources_;
    ComPtr<IToviButton> editButton_;
    ComPtr<IToviText> tipText_;
    std::optional<ShortcutRow> row_;
    std::optional<EditDragController> drag_;
    std::optional<CEntryTip> entryTip_;
    CAtlAdviser adviser_;
};

}  // namespace kitbay
