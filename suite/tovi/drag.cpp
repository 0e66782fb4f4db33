/*
 * Carries one child through its container while a translucent ghost of it follows the cursor.
 * Start comes first, then MoveTo for each cursor position, then Finish. The container is told of
 * each stage by a message, and its sinks may change the tree in response, so the drag holds
 * references to its elements and checks IsIntact before it goes on.
 */
#include "drag.h"

#include <tovi/events.h>

#include "arrangement.h"
#include "window_page.h"

namespace tovi {
namespace {

constexpr int kGhostOpacity = 215;

// The gap after a child counts as the child's, so that nothing jumps while the cursor crosses it.
Element* ChildNear(const Element& container, POINT point) {
    const POINT origin = container.ContentOrigin(container.WindowRect());
    const SIZE gap = container.Gap();
    for (const auto& child : container.ChildList()) {
        // Negative insets enlarge the cell: a child at {0, 0, 50, 20} with a gap of 10 by 5
        // answers up to {60, 25}.
        const RECT cell = Inset(child->Bounds(), {0, 0, -gap.cx, -gap.cy});
        if (child->IsVisible() && win::Contains(win::Offset(cell, origin.x, origin.y), point)) {
            return child.Get();
        }
    }
    return nullptr;
}

// An empty container without an id, by which a sink keeps a place open for the dragged child.
bool IsPlaceholder(const Element& element) {
    return element.Id() == 0 && element.IsContainer() && element.ChildList().empty() &&
           element.Parent() && ArrangementOf(*element.Parent()) == Arrangement::Flow;
}

bool IsWorthReporting(const Element& element) {
    return element.Id() != 0 && (element.TakesCommands() || element.IsContainer());
}

}  // namespace

// The grip is the cursor's distance from the child's corner. A child at (20, 10) grabbed at (35,
// 18) has a grip of (15, 8), so a cursor at (100, 50) puts the ghost at (85, 42). It is computed
// from ghost_, which must therefore stay declared before grip_.
Drag::Drag(Element& root, Element& child, POINT grabbed)
    : root_(&root),
      container_(child.Parent()),
      child_(&child),
      firstIndex_(child.Index()),
      ghost_(child.WindowRect()),
      grip_{grabbed.x - ghost_.left, grabbed.y - ghost_.top} {}

void Drag::Start() {
    child_->ChangeStates(kStateLifted, 0);
    child_->Invalidate();
    container_->FireMessage(kMessageDragStart, 0, firstIndex_);
}

bool Drag::IsIntact() const {
    return child_->Parent() == container_.Get() && container_->IsWithin(root_.Get()) &&
           !IsEmpty(container_->VisibleRect());
}

void Drag::MoveTo(POINT point) {
    if (finished_ || !IsIntact()) {
        return;
    }
    // Both the old and the new place are invalidated, so that the ghost leaves no trail.
    InvalidateGhost();
    ghost_ = win::MovedTo(ghost_, point.x - grip_.x, point.y - grip_.y);
    InvalidateGhost();
    MakeRoom(point);
    ReportWhatLiesAt(point);
}

void Drag::Finish(bool cancelled) {
    // Set before any message goes out, so that a MoveTo arriving while the drag ends does nothing.
    finished_ = true;
    InvalidateGhost();
    child_->ChangeStates(0, kStateLifted);
    child_->Invalidate();
    if (cancelled || !IsIntact()) {
        PutChildAt(firstIndex_);
        Report(nullptr);
    }
    // The sink gets the first index and the child, whose own index now tells where it landed. The
    // child is null if it has left the container meanwhile.
    IToviElement* const dropped =
        child_->Parent() == container_.Get() ? child_->Interface() : nullptr;
    container_->FireMessage(kMessageDrop, firstIndex_, reinterpret_cast<LPARAM>(dropped));
}

void Drag::Paint(Canvas& canvas) const {
    const auto clip = canvas.ClipTo(ghost_);
    if (!IsEmpty(canvas.Clip())) {
        canvas.WithOpacity(kGhostOpacity, [&] { child_->Paint(canvas, ghost_); });
    }
}

void Drag::InvalidateGhost() const {
    if (WindowPage* const page = root_->Page()) {
        page->Invalidate(&ghost_);
    }
}

void Drag::PutChildAt(int index) {
    if (child_->Parent() == container_.Get() && child_->Index() != index) {
        container_->Move(child_->Index(), index);
        // Settled at once, because the next ChildNear reads the bounds that this arrangement
        // produces.
        container_->Settle();
    }
}

// Outside the container the child returns to its first place, over a sibling it takes that
// sibling's index, and past the last child it goes to the end. If the last child lies at {0, 40,
// 50, 60}, then (70, 45) and (30, 65) are past it, but (70, 30) is not, and the child stays put.
// IsIntact has made sure that the list holds at least the dragged child, so back() is valid.
void Drag::MakeRoom(POINT point) {
    if (!win::Contains(container_->VisibleRect(), point)) {
        PutChildAt(firstIndex_);
    } else if (const Element* const sibling = ChildNear(*container_.Get(), point)) {
        PutChildAt(sibling->Index());
    } else if (const RECT last = container_->ChildList().back()->WindowRect();
               point.y >= last.bottom || (point.y >= last.top && point.x >= last.right)) {
        PutChildAt(std::ssize(container_->ChildList()) - 1);
    }
}

void Drag::ReportWhatLiesAt(POINT point) {
    Element* target = root_->HitTest(point, root_->Bounds());
    if (target && ArrangementOf(*target) == Arrangement::Flow) {
        Element* const nearby = ChildNear(*target, point);
        // The dragged child is never named as its own target; the container stands in for it.
        target = nearby && nearby != child_.Get() ? nearby : target;
    }
    // Naming the placeholder's row would have the sink move it away from under the cursor.
    if (target && IsPlaceholder(*target) && reported_ &&
        (reported_->IsWithin(target->Parent()) || !reported_->Page())) {
        return;
    }
    // Climbs to the nearest element that a sink can identify. If there is none, null is reported.
    while (target && !IsWorthReporting(*target)) {
        target = target->Parent();
    }
    Report(target);
}

void Drag::Report(Element* target) {
    // Keeps the target alive while the sinks run, even if one of them removes it from the tree or
    // starts another report that replaces reported_.
    const ComPtr<Element> held(target);
    reported_ = held;
    container_->FireMessage(kMessageDragOver, reinterpret_cast<WPARAM>(child_->Interface()),
                            reinterpret_cast<LPARAM>(target ? target->Interface() : nullptr));
}

}  // namespace tovi
