#include "page/edit_panel/drag_controller.h"

#include <algorithm>
#include <utility>

#include "core/module_state.h"
#include "toviui/elements.h"
#include "toviui/res_loader.h"
#include "win/window.h"

namespace kitbay {
namespace {

// The image inside each slot's marker.
constexpr WORD kMarkerImageIds[] = {2398, 2498, 2198, 2203, 2209, 9022};
constexpr RECT kPlaceholderRect{0, 0, 76, 70};

ComPtr<IToviContainer> CreatePlaceholder() {
    auto placeholder = CreateContainerElement();
    ModifyElementStyle(placeholder, tovi::kStyleTransparent);
    SetElementRect(placeholder, kPlaceholderRect, ToviRectMode::DesignPixels);
    return placeholder;
}

bool IsCursorOutsideHost() {
    POINT cursor{};
    return !::GetCursorPos(&cursor) || !win::Contains(win::WindowRect(GetPageHostWindow()), cursor);
}

}  // namespace

EditDragController::EditDragController(ShortcutRow& row, ElementRef markers,
                                       win::ComRef<IToviResLoader> resources,
                                       std::function<void()> onFull)
    : row_(row),
      onFull_(std::move(onFull)),
      markers_(markers.Get()),
      markerImage_(GetResImage(resources, L"IDI_ICON_DRAG")),
      hoverMarkerImage_(GetResImage(resources, L"IDI_ICON_DRAG_HOVER")),
      placeholder_(CreatePlaceholder()) {}

void EditDragController::OnDragStart() {
    overRow_ = false;
    row_.AllowReordering(false);
}

void EditDragController::OnDragOver(const CToolTile& dragged, ElementRef target) {
    overRow_ = IsDropTarget(target);
    if (overRow_) {
        const size_t slot = SlotUnder(target);
        DisplaceShortcut(dragged);
        PutPlaceholderAt(slot);
    } else if (!target) {
        RemovePlaceholder();
    }
}

bool EditDragController::OnDrop(CToolTile* dragged) {
    row_.AllowReordering(true);
    RestoreDisplaced();
    // The row may be as old as the drag: the pin judges it full or not as the lists are stored.
    bool taken = std::exchange(overRow_, false) && dragged && dragged->EnsureTool() &&
                 !IsCursorOutsideHost();
    if (taken) {
        const ShortcutRow::PinResult result = row_.Pin(*dragged, placeholder_);
        taken = result == ShortcutRow::PinResult::Pinned;
        if (result == ShortcutRow::PinResult::RowFull) {
            onFull_();
        }
    }
    RemovePlaceholder();
    return taken;
}

bool EditDragController::IsDropTarget(ElementRef element) const {
    const WORD id = GetElementId(element);
    return id == CShortCutItem::kRootId || id == GetElementId(row_.Element());
}

std::vector<ComPtr<IToviElement>> EditDragController::GetSlots() const {
    auto children = GetChildren(row_.Element());
    std::erase_if(children, [](const auto& child) { return !IsElementVisible(child); });
    return children;
}

// The placeholder has no id, so the engine names the row for it, as it does for the empty part.
size_t EditDragController::SlotUnder(ElementRef target) const {
    const auto slots = GetSlots();
    const auto found = std::ranges::find_if(slots, [&](const auto& child) {
        return child.Get() == target.Get() || IsCursorOverElement(child);
    });
    return found - slots.begin();
}

void EditDragController::PutPlaceholderAt(size_t slot) {
    RemoveFromParent(placeholder_);
    const auto slots = GetSlots();
    const int position = slot < slots.size() ? GetElementIndex(slots[slot]) : -1;
    InsertChild(row_.Element(), placeholder_, position);
    ShowHoverMarker(std::min(slot, slots.size()));
    LayoutAndRedraw(row_.Element());
}

void EditDragController::RemovePlaceholder() {
    RemoveFromParent(placeholder_);
    ShowHoverMarker(std::nullopt);
    LayoutAndRedraw(row_.Element());
}

void EditDragController::ShowHoverMarker(std::optional<size_t> hovered) {
    for (size_t slot = 0; slot < std::size(kMarkerImageIds); ++slot) {
        SetElementPicture(FindChildElement(markers_, kMarkerImageIds[slot]),
                          slot == hovered ? hoverMarkerImage_ : markerImage_);
    }
}

void EditDragController::DisplaceShortcut(const CToolTile& dragged) {
    if (const auto shortcut = row_.FindShortcutById(dragged.GetIds())) {
        shortcut->Show(false);
        displaced_ = shortcut;
    }
}

void EditDragController::RestoreDisplaced() {
    if (const auto shortcut = std::exchange(displaced_, {}).lock()) {
        shortcut->Show(true);
    }
}

}  // namespace kitbay
