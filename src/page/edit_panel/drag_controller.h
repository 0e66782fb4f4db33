#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "page/edit_panel/shortcut_row.h"

namespace kitbay {

// Pins the tool of a my-tools tile that is dragged onto the shortcut row. Meanwhile a placeholder
// keeps its slot open, and the slot's marker lights up.
class EditDragController {
public:
    // `resources` holds the pictures of the markers. A full row refuses a tool that it does not
    // hold yet, and calls `onFull`.
    EditDragController(ShortcutRow& row, ElementRef markers, win::ComRef<IToviResLoader> resources,
                       std::function<void()> onFull);

    void OnDragStart();
    // `target` is the element under the cursor, or null.
    void OnDragOver(const CToolTile& dragged, ElementRef target);
    // Ends every drag, also one whose tile is gone. True when the row has taken the tool.
    bool OnDrop(CToolTile* dragged);

private:
    bool IsDropTarget(ElementRef element) const;
    // The children that take room in the row.
    std::vector<ComPtr<IToviElement>> GetSlots() const;
    size_t SlotUnder(ElementRef target) const;
    void PutPlaceholderAt(size_t slot);
    void RemovePlaceholder();
    void ShowHoverMarker(std::optional<size_t> hovered);
    void DisplaceShortcut(const CToolTile& dragged);
    void RestoreDisplaced();

    ShortcutRow& row_;
    std::function<void()> onFull_;
    ComPtr<IToviElement> markers_;
    ComPtr<IToviPicture> markerImage_;
    ComPtr<IToviPicture> hoverMarkerImage_;
    ComPtr<IToviContainer> placeholder_;
    // The dragged tool's own shortcut. It is only hidden, so that it goes on following the tool's
    // install, and is not lost when the row is saved during the drag.
    std::weak_ptr<CShortCutItem> displaced_;
    bool overRow_ = false;
};

}  // namespace kitbay
