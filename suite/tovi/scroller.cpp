/*
 * Keeps a container's scroll position between 0 and Limit, and draws and drags the thumb that
 * shows it. Limit is measured from the visible children at each call, so after a change of content
 * Clamp has to bring the position back in range. Wheel and drag both end in ScrollTo, which tells
 * the owner's sinks. After Abandon, ScrollTo, SetHot, DragTo and GetInfo still cope with the
 * missing owner, while Clamp, Grab and the painting need a live one.
 */
#include "scroller.h"

#include <ranges>

#include "display.h"
#include "element.h"
#include "window_page.h"

namespace tovi {
namespace {

constexpr int kGutter = 15;
constexpr int kBarEndGap = 4;
constexpr int kThumbWidth = 5;
constexpr int kHotThumbWidth = 7;
constexpr int kShortestThumb = 32;
constexpr int kLineHeight = 16;
constexpr Argb kThumbColor = 0x2E000000;
constexpr Argb kHotThumbColor = 0x55000000;

}  // namespace

int Scroller::Gutter() {
    return Scale(kGutter);
}

Scroller::Content Scroller::MeasureContent() const {
    // The first and last visible children stand for the ends of the content, so the order of the
    // list matters, and hidden children at either end add no room.
    auto shown = owner_->ChildList() |
                 std::views::filter([](const auto& child) { return child->IsVisible(); });
    if (shown.empty()) {
        return {};
    }
    const RECT& last = shown.back()->Bounds();
    return {shown.front()->Bounds().top, last.top, last.bottom};
}

// A container's last child can reach the top, so that every section can be scrolled to. A list ends
// with its last item.
int Scroller::Limit() const {
    // With a first top of 0, a last child from 300 to 400 and an owner 250 high, a container
    // scrolls to 300 but a list only to 150.
    const Content content = MeasureContent();
    const int lastAtTop =
        owner_->Type() == ToviControlType::List ? 0 : content.lastTop - content.top;
    return std::max({0, lastAtTop, content.bottom - Height(owner_->Bounds())});
}

void Scroller::ScrollTo(LONGLONG position) {
    if (!owner_) {
        return;
    }
    owner_->Settle();
    // Clamping comes before the cast, so a position too large for an int ends at the limit instead
    // of wrapping.
    const int allowed = static_cast<int>(std::clamp<LONGLONG>(position, 0, Limit()));
    if (std::exchange(position_, allowed) != allowed) {
        // A sink may drop the last reference to this object during the message. The position is
        // already stored by then, so a sink that asks for it gets the new one.
        const ComPtr<Scroller> held(this);
        owner_->Invalidate();
        owner_->FireMessage(WM_VSCROLL, SB_THUMBPOSITION,
                            reinterpret_cast<LPARAM>(static_cast<IToviScrollBar*>(this)));
    }
}

void Scroller::ScrollByWheel(int delta) {
    // At a scale of 1, a notch of 120 with 3 lines moves 48 pixels towards the top, and a partial
    // delta of 30 moves 12.
    ScrollTo(position_ - ::MulDiv(delta, linesPerNotch_ * Scale(kLineHeight), WHEEL_DELTA));
}

void Scroller::Clamp() {
    if (const int limit = Limit(); position_ > limit) {
        position_ = limit;
        owner_->Invalidate();
    }
    // The thumb's length depends on the limit, so the bar is redrawn even where the position
    // stands.
    InvalidateBar();
}

RECT Scroller::BarRect(const RECT& rect) const {
    return Limit() == 0 ? RECT{}
                        : RECT{rect.right - Gutter(), rect.top + Scale(kBarEndGap), rect.right,
                               rect.bottom - Scale(kBarEndGap)};
}

// Needs a Limit above 0, by which it divides. For a bar of 192, a page of 200 and a limit of 200
// the thumb is 96 long, and position 100 puts it 48 below the bar's top.
RECT Scroller::ThumbRect(const RECT& bar) const {
    const int page = Height(owner_->Bounds());
    const int length = std::min(
        Height(bar), std::max(Scale(kShortestThumb), ::MulDiv(Height(bar), page, page + Limit())));
    const int top = bar.top + ::MulDiv(Height(bar) - length, position_, Limit());
    return CenteredIn({bar.left, top, bar.right, top + length},
                      {Scale(hot_ ? kHotThumbWidth : kThumbWidth), length});
}

void Scroller::Paint(Canvas& canvas, const RECT& rect) const {
    if (const RECT bar = BarRect(rect); !IsEmpty(bar)) {
        const RECT thumb = ThumbRect(bar);
        canvas.FillRounded(thumb, Width(thumb), hot_ ? kHotThumbColor : kThumbColor);
    }
}

void Scroller::InvalidateBar() const {
    RECT gutter = owner_->WindowRect();
    gutter.left = gutter.right - Gutter();
    gutter = Intersection(gutter, owner_->VisibleRect());
    if (WindowPage* const page = owner_->Page(); page && !IsEmpty(gutter)) {
        page->Invalidate(&gutter);
    }
}

void Scroller::SetHot(bool hot) {
    if (std::exchange(hot_, hot) != hot && owner_) {
        InvalidateBar();
    }
}

void Scroller::Grab(int y) {
    const RECT thumb = ThumbRect(BarRect(owner_->WindowRect()));
    if (y >= thumb.top && y < thumb.bottom) {
        grip_ = y - thumb.top;
    } else {
        grip_ = Height(thumb) / 2;
        DragTo(y);
    }
}

void Scroller::DragTo(int y) {
    const RECT bar = owner_ ? BarRect(owner_->WindowRect()) : RECT{};
    // Reverses ThumbRect: with a travel of 96 and a limit of 200, a thumb top 48 below the bar's
    // gives position 100. A thumb that fills the bar leaves no travel to divide by.
    if (const int travel = IsEmpty(bar) ? 0 : Height(bar) - Height(ThumbRect(bar)); travel > 0) {
        ScrollTo(::MulDiv(y - grip_ - bar.top, Limit(), travel));
    }
}

STDMETHODIMP Scroller::GetInfo(SCROLLINFO* info) {
    if (!info || !owner_) {
        return info ? E_FAIL : E_POINTER;
    }
    const Content content = MeasureContent();
    info->nMin = 0;
    info->nMax = content.bottom - content.top;
    info->nPage = std::max(0, Height(owner_->Bounds()));
    info->nPos = position_;
    info->nTrackPos = position_;
    return S_OK;
}

STDMETHODIMP Scroller::SetLinesPerNotch(int lines) {
    if (lines <= 0) {
        return E_INVALIDARG;
    }
    linesPerNotch_ = lines;
    return S_OK;
}

}  // namespace tovi
