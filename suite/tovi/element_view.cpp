// How an element shows, and how it meets the mouse.
#include <ranges>

#include <tovi/events.h>

#include "element.h"
#include "picture.h"
#include "scroller.h"
#include "window_page.h"

namespace tovi {
namespace {

constexpr int kDimmedOpacity = 100;

bool StatesDisabledLook(const Look& look) {
    return look.color.Has(kStateDisabled) || look.box.fill.Has(kStateDisabled) ||
           look.background.Has(kStateDisabled) || look.image.Has(kStateDisabled);
}

}  // namespace

void Element::Invalidate() const {
    WindowPage* const page = Page();
    if (const RECT area = page ? VisibleRect() : RECT{}; !IsEmpty(area)) {
        page->Invalidate(&area);
    }
}

DWORD Element::States() const {
    if (HasBit(kStyleDisabled)) {
        return kStateDisabled | (states_ & kStateSelected);
    }
    return states_ | (look_->followParent && parent_ ? parent_->States() : 0);
}

DWORD Element::ChangeStates(DWORD entered, DWORD left) {
    const DWORD before = std::exchange(states_, (states_ & ~left) | entered);
    return before ^ states_;
}

bool Element::ShowsStates() const {
    return !IsContainer() || look_->box.fill.Varies() || look_->box.border.Varies() ||
           look_->background.IsStated() || background_.value_or(nullptr) ||
           std::ranges::any_of(children_,
                               [](const auto& child) { return child->look_->followParent; });
}

int Element::PaintOpacity() const {
    const int opacity = blending_ ? opacity_ : 255;
    const bool dimmed = HasBit(kStyleDisabled) && !StatesDisabledLook(*look_);
    return dimmed ? opacity * kDimmedOpacity / 255 : opacity;
}

void Element::Paint(Canvas& canvas, const RECT& rect) {
    const auto clip = canvas.ClipTo(rect);
    canvas.WithOpacity(PaintOpacity(), [&] {
        const DWORD states = States();
        look_->box.Paint(canvas, rect, states);
        if (const Picture* picture = background_.value_or(look_->background.For(states))) {
            picture->Paint(canvas, rect, states);
        }
        PaintContent(canvas, rect);
        PaintChildren(canvas, rect);
        if (Scrolling()) {
            scroller_->Paint(canvas, rect);
        }
    });
}

void Element::PaintChildren(Canvas& canvas, const RECT& rect) {
    const POINT origin = ContentOrigin(rect);
    for (const auto& child : children_) {
        const RECT place = win::Offset(child->bounds_, origin.x, origin.y);
        if (child->IsVisible() && !(child->states_ & kStateLifted) &&
            !IsEmpty(Intersection(place, canvas.Clip()))) {
            PaintBehindChild(canvas, *child.Get(), place);
            child->Paint(canvas, place);
        }
    }
}

// A container that only groups others lets the cursor through to what lies beneath it.
bool Element::StopsCursor() const {
    const bool isItem = parent_ && (parent_->Type() == ToviControlType::List ||
                                    parent_->HasBit(kStyleDragChildren));
    return !IsContainer() || isItem || TakesCommands() || Scrolling() || Cursor() ||
           look_->caption || look_->box.fill.IsStated() || look_->background.IsStated();
}

Element* Element::HitTest(POINT point, const RECT& rect) {
    if (!IsVisible() || (states_ & kStateLifted) || !win::Contains(rect, point)) {
        return nullptr;
    }
    if (Scrolling() && win::Contains(scroller_->BarRect(rect), point)) {
        return this;
    }
    const POINT origin = ContentOrigin(rect);
    for (const auto& child : children_ | std::views::reverse) {
        if (Element* hit = child->HitTest(point, win::Offset(child->bounds_, origin.x, origin.y))) {
            return hit;
        }
    }
    return StopsCursor() ? this : nullptr;
}

bool Element::IsEnabled() const {
    return !HasBit(kStyleDisabled) && (!parent_ || parent_->IsEnabled());
}

HCURSOR Element::Cursor() const {
    static const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
    return cursor_ || !look_->hand ? cursor_ : hand;
}

void Element::FireMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const ComPtr<Element> held(this);
    const UINT values[] = {message, wParam, static_cast<UINT>(lParam)};
    events_.Fire(kDispidMessage, values, Interface());
}

void Element::FireStates(DWORD entered, DWORD left) {
    const ComPtr<Element> held(this);
    const UINT values[] = {entered, left};
    events_.Fire(kDispidEvent, values, Interface());
}

}  // namespace tovi
