// Where an element lies, and how it places its children.
#include "arrangement.h"
#include "display.h"
#include "element.h"
#include "scroller.h"

namespace tovi {
namespace {

struct Extent {
    int start;
    int end;
    bool holdsStart;
    bool holdsEnd;
};

Extent Resolve(const Span& span, int room) {
    const int start = span.before.value_or(0);
    const int end = room - span.after.value_or(0);
    if (!span.length || (span.before && span.after)) {
        return {start, end, true, true};
    }
    return span.after ? Extent{end - *span.length, end, false, true}
                      : Extent{start, start + *span.length, true, false};
}

// A size may turn negative here. It shows as nothing, and comes back right when the parent grows.
RECT FollowParent(RECT bounds, DWORD anchors, SIZE growth) {
    if (anchors & kAnchorRight) {
        bounds.right += growth.cx;
        bounds.left += anchors & kAnchorLeft ? 0 : growth.cx;
    }
    if (anchors & kAnchorBottom) {
        bounds.bottom += growth.cy;
        bounds.top += anchors & kAnchorTop ? 0 : growth.cy;
    }
    return bounds;
}

}  // namespace

void Element::PlaceInParent(SIZE room) {
    const Extent across = Resolve(look_->across, room.cx);
    const Extent down = Resolve(look_->down, room.cy);
    bounds_ = {across.start, down.start, across.end, down.end};
    anchors_ = (across.holdsStart ? kAnchorLeft : 0) | (across.holdsEnd ? kAnchorRight : 0) |
               (down.holdsStart ? kAnchorTop : 0) | (down.holdsEnd ? kAnchorBottom : 0);
}

bool Element::Stretches() const {
    return (anchors_ & kAnchorLeft) && (anchors_ & kAnchorRight);
}

POINT Element::ContentOrigin(const RECT& rect) const {
    return {rect.left, rect.top - (Scrolling() ? scroller_->Position() : 0)};
}

RECT Element::WindowRect() const {
    const POINT origin = parent_ ? parent_->ContentOrigin(parent_->WindowRect()) : POINT{};
    return win::Offset(bounds_, origin.x, origin.y);
}

RECT Element::VisibleRect() const {
    RECT rect = bounds_;
    for (const Element* element = this; element->IsVisible(); element = element->parent_) {
        const Element* const parent = element->parent_;
        if (!parent) {
            return rect;
        }
        const POINT origin = parent->ContentOrigin(parent->bounds_);
        rect = Intersection(win::Offset(rect, origin.x, origin.y), parent->bounds_);
    }
    return {};
}

void Element::SetBounds(const RECT& bounds) {
    const SIZE growth{Width(bounds) - Width(bounds_), Height(bounds) - Height(bounds_)};
    bounds_ = bounds;
    if (growth.cx == 0 && growth.cy == 0) {
        return;
    }
    if (ArrangementOf(*this) == Arrangement::Absolute) {
        for (const auto& child : children_) {
            child->SetBounds(FollowParent(child->bounds_, child->anchors_, growth));
        }
    }
    RequestArrangement();
    OnLookChanged();
}

void Element::PlaceInWindow(const RECT& rect, ToviRectMode mode) {
    const RECT wanted = mode == ToviRectMode::DesignPixels
                            ? win::RectAt(Scale(rect.left), Scale(rect.top), Scale(Width(rect)),
                                          Scale(Height(rect)))
                            : rect;
    const RECT present = WindowRect();
    const bool redraw = mode != ToviRectMode::Quiet;
    if (redraw) {
        Invalidate();
    }
    SetBounds(win::Offset(wanted, bounds_.left - present.left, bounds_.top - present.top));
    if (parent_) {
        parent_->RequestArrangement();
    }
    Settle();
    if (redraw) {
        Invalidate();
    }
}

void Element::RequestArrangement() {
    needsArrangement_ = true;
    for (Element* element = this; element; element = element->parent_) {
        element->unsettled_ = true;
    }
}

void Element::Settle() {
    if (!unsettled_) {
        return;
    }
    if (std::exchange(needsArrangement_, false)) {
        const bool moved = ArrangeChildren(*this);
        if (Scrolling()) {
            scroller_->Clamp();
        }
        if (moved) {
            Invalidate();
        }
    }
    for (const auto& child : children_) {
        child->Settle();
    }
    unsettled_ = needsArrangement_;
}

Scroller* Element::Scrolling() const {
    return HasBit(kStyleVerticalScroll) ? scroller_.Get() : nullptr;
}

Scroller& Element::EnsureScroller() {
    if (!scroller_) {
        scroller_ = Make<Scroller>(*this);
    }
    return *scroller_.Get();
}

}  // namespace tovi
