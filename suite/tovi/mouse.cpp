/*
 * Follows one mouse gesture at a time and turns it into state changes, clicks, scrolling or a
 * drag. Press either holds a scroll bar or stores a grip; Move then drags the bar, turns the grip
 * into a drag once the cursor has gone far enough, or updates the hover. Release and Cancel both
 * end the gesture through LetGo, and only Release can click. Elements are held by reference and
 * checked again after events, which may have taken them off the page. The last closing click is
 * shared by the windows of the process under a mutex.
 */
#include "mouse.h"

#include <windowsx.h>

#include <algorithm>
#include <mutex>

#include "rich_text.h"

namespace tovi {
namespace {

// Where and when the message being handled happened.
struct MouseEvent {
    POINT point;
    DWORD time;
};

// Both calls describe the message that this thread retrieved last, so the result must be taken
// before a handler can run a message loop. The point is in screen coordinates and may be negative
// on a monitor to the left or above.
MouseEvent CurrentEvent() {
    const DWORD position = ::GetMessagePos();
    return {{GET_X_LPARAM(position), GET_Y_LPARAM(position)},
            static_cast<DWORD>(::GetMessageTime())};
}

// The last click that hid its window, and the window that this uncovered under the cursor. The
// second press of a double click is aimed at the hidden window too, and must not reach that one,
// whichever thread of the process it belongs to.
struct ClosingClick {
    MouseEvent click;
    HWND uncovered;
};

std::mutex closingClickMutex;
std::optional<ClosingClick> closingClick;

HWND RootOf(HWND window) {
    return ::GetAncestor(window, GA_ROOT);
}

void NoteIfClosing(HWND window, const MouseEvent& click) {
    if (::IsWindowVisible(window)) {
        return;
    }
    // The window is hidden by now, so the search finds what lies behind it.
    const HWND uncovered = RootOf(::WindowFromPoint(click.point));
    const std::scoped_lock lock(closingClickMutex);
    closingClick = {click, uncovered};
}

bool EndsClosingDoubleClick(HWND window, const MouseEvent& press) {
    const HWND root = RootOf(window);
    const std::scoped_lock lock(closingClickMutex);
    if (!closingClick || closingClick->uncovered != root) {
        return false;
    }
    const MouseEvent& first = closingClick->click;
    // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32
    // milliseconds. The system gives the full width and height of the double-click area, hence
    // half of it to each side.
    return press.time - first.time <= ::GetDoubleClickTime() &&
           std::abs(press.point.x - first.point.x) <= ::GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(press.point.y - first.point.y) <= ::GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// The search begins with the element itself and gives null when nothing up to the root passes.
template <class Test>
Element* Nearest(Element* element, Test test) {
    while (element && !test(*element)) {
        element = element->Parent();
    }
    return element;
}

bool IsListItem(const Element& element) {
    return element.Parent() && element.Parent()->Type() == ToviControlType::List;
}

bool TakesClicks(const Element& element) {
    return element.TakesCommands() || IsListItem(element);
}

bool IsDraggable(const Element& element) {
    return element.Parent() && element.Parent()->HasBit(kStyleDragChildren);
}

// The chain includes `last`; without one it runs to the root. Its references keep the elements
// alive while events change the tree.
Element::Children ChainOf(Element* deepest, const Element* last = nullptr) {
    Element::Children chain;
    for (Element* element = deepest; element; element = element->Parent()) {
        chain.emplace_back(element);
        if (element == last) {
            break;
        }
    }
    return chain;
}

bool Holds(const Element::Children& chain, const ComPtr<Element>& element) {
    return std::ranges::find(chain, element) != chain.end();
}

Scroller* BarAt(Element* element, POINT point) {
    Scroller* const scroller = element ? element->Scrolling() : nullptr;
    return scroller && win::Contains(scroller->BarRect(element->WindowRect()), point) ? scroller
                                                                                      : nullptr;
}

int LinkAt(Element& element, POINT point) {
    const TextRun* const run = element.RunAt(point);
    return run ? run->messageId : 0;
}

bool IsBeyondClick(POINT from, POINT to) {
    return std::abs(to.x - from.x) > ::GetSystemMetrics(SM_CXDRAG) ||
           std::abs(to.y - from.y) > ::GetSystemMetrics(SM_CYDRAG);
}

void Click(Element& target, POINT point) {
    target.OnClick();
    // A list item that takes commands sends its command here and is not selected. The nearest
    // element with sinks may be an ancestor, but the id sent is that of the clicked target.
    if (!target.TakesCommands()) {
        if (IsListItem(target)) {
            target.Parent()->Select(&target);
        }
    } else if (Element* const source = Nearest(&target, std::mem_fn(&Element::HasSinks))) {
        source->FireMessage(WM_COMMAND, target.Id(), LinkAt(target, point));
    }
}

}  // namespace

// An event may have closed the page, which then has nothing under the cursor.
Element* Mouse::ElementAt(POINT point) {
    root_.Settle();
    return root_.Page() ? root_.HitTest(point, root_.Bounds()) : nullptr;
}

// Climbs past disabled elements to the first enabled one. TargetAt differs: it settles on the
// nearest clickable element and gives null if that is disabled, so a click on a disabled button
// does not fall through to a clickable parent.
Element* Mouse::EnabledAt(POINT point) {
    return Nearest(ElementAt(point), std::mem_fn(&Element::IsEnabled));
}

Element* Mouse::TargetAt(POINT point) {
    Element* const target = Nearest(ElementAt(point), TakesClicks);
    return target && target->IsEnabled() ? target : nullptr;
}

// Only the difference between the chains is reported: going from {a, list, root} to {b, list,
// root} takes the state from a and gives it to b. The new chain is stored before the first event,
// so a nested call starts from the current state.
void Mouse::SetState(Chain& holders, const Chain& next, DWORD state) {
    const Chain before = std::exchange(holders, next);
    const auto change = [](Element& element, DWORD entered, DWORD left) {
        element.ChangeStates(entered, left);
        if (element.ShowsStates()) {
            element.Invalidate();
        }
        // The bits change in any case, but an element that is off the page reports nothing.
        if (element.Page()) {
            element.FireStates(entered, left);
        }
    };
    for (const auto& element : before) {
        // The test is against the live holders, which a handler may have changed in the meantime.
        // An element that has regained the state does not lose it here, and one that has lost it
        // again below does not gain it.
        if (!Holds(holders, element)) {
            change(*element.Get(), 0, state);
        }
    }
    for (const auto& element : next) {
        if (!Holds(before, element) && Holds(holders, element)) {
            change(*element.Get(), state, 0);
        }
    }
}

void Mouse::Hover(Element* element, POINT point) {
    if (Scroller* const bar = BarAt(element, point); bar != hotBar_.Get()) {
        if (hotBar_) {
            hotBar_->SetHot(false);
        }
        hotBar_ = bar;
        if (hotBar_) {
            hotBar_->SetHot(true);
        }
    }
    // The old front element loses its hot link before the chain is replaced, since afterwards it
    // could no longer be found.
    if (!hovered_.empty() && hovered_.front().Get() != element) {
        hovered_.front()->SetHotLink(0);
    }
    if (element) {
        element->SetHotLink(LinkAt(*element, point));
    }
    SetState(hovered_, ChainOf(element), kStateHover);
}

void Mouse::Move(POINT point) {
    // Windows drops the tracking request once it has sent the leave message, so Leave clears the
    // flag and the next move asks again.
    if (!tracking_) {
        TRACKMOUSEEVENT request{sizeof(request), TME_LEAVE, window_, 0};
        tracking_ = ::TrackMouseEvent(&request) != FALSE;
    }
    // The local reference keeps the bar alive even if something lets go of it during the call.
    // While a bar is held, neither hover nor drag is updated.
    if (const ComPtr<Scroller> bar = heldBar_) {
        bar->DragTo(point.y);
        return;
    }
    if (grip_ && grip_->draggable && IsBeyondClick(grip_->point, point)) {
        BeginDrag();
    }
    // This may be the drag begun just above. The copy keeps it alive if a nested call resets the
    // member.
    if (const auto drag = drag_) {
        root_.Settle();
        drag->MoveTo(point);
        CancelBrokenDrag();
    } else {
        Hover(EnabledAt(point), point);
    }
}

void Mouse::Leave() {
    tracking_ = false;
    // A held bar stays hot although the cursor has left the window.
    if (!heldBar_) {
        Hover(nullptr, {});
    }
}

void Mouse::TakeFocusFromChild() const {
    if (::IsChild(window_, ::GetFocus())) {
        ::SetFocus(window_);
    }
}

void Mouse::Press(POINT point) {
    // A press whose release never came must not leave its child lifted.
    Cancel();
    if (EndsClosingDoubleClick(window_, CurrentEvent())) {
        // The swallowed press still updates the hover but stores no grip, so its release clicks
        // nothing.
        Move(point);
        return;
    }
    TakeFocusFromChild();
    Move(point);
    // The hit test comes after the focus change and the move, as events from either may have
    // changed the tree.
    Element* const hit = EnabledAt(point);
    if (!hit) {
        return;
    }
    if (const ComPtr<Scroller> bar = BarAt(hit, point)) {
        heldBar_ = bar;
        ::SetCapture(window_);
        bar->Grab(point.y);
        return;
    }
    Element* const target = TargetAt(point);
    // The grip is stored before the pressed state fires events, so a handler that cancels finds it
    // to clear. Without a target there may still be something to drag.
    grip_ = {point, target, Nearest(hit, IsDraggable)};
    // Only the elements from the hit up to the target become pressed, not the target's ancestors.
    const Chain chain = target ? ChainOf(hit, target) : Chain();
    ::SetCapture(window_);
    SetState(pressed_, chain, kStatePressed);
}

void Mouse::BeginDrag() {
    // Taking the grip away also means that the release which ends the drag is not a click.
    const Grip grip = *std::exchange(grip_, std::nullopt);
    SetState(pressed_, {}, kStatePressed);
    Hover(nullptr, {});
    // The events fired by the two calls above may have moved or removed the element or cost the
    // window its capture, so all of this is checked again.
    if (IsDraggable(*grip.draggable.Get()) && grip.draggable->Page() && ::GetCapture() == window_) {
        // For the sake of Escape.
        ::SetFocus(window_);
        const auto drag = std::make_shared<Drag>(root_, *grip.draggable.Get(), grip.point);
        // The member is set before the start, so that a cancel during Start finds the drag.
        drag_ = drag;
        drag->Start();
    }
}

// All members are emptied before the capture is released, because Windows reports the lost capture
// at once, within that call. A nested Cancel then finds nothing to end twice.
std::optional<Mouse::Grip> Mouse::LetGo(bool cancelled) {
    auto grip = std::exchange(grip_, std::nullopt);
    const auto drag = std::exchange(drag_, nullptr);
    const bool captured = grip || drag || heldBar_;
    heldBar_.Reset();
    if (captured && ::GetCapture() == window_) {
        ::ReleaseCapture();
    }
    SetState(pressed_, {}, kStatePressed);
    if (drag) {
        drag->Finish(cancelled);
    }
    return grip;
}

void Mouse::Release(POINT point) {
    const auto grip = LetGo(false);
    Move(point);
    // A click needs the pressed target to be on the page still and to be the target under the
    // cursor now; pressing one button and releasing over another clicks neither.
    if (grip && grip->target && grip->target->Page() && grip->target.Get() == TargetAt(point)) {
        // Taken before the click, whose handlers may retrieve other messages.
        const MouseEvent click = CurrentEvent();
        Click(*grip->target.Get(), point);
        NoteIfClosing(window_, click);
    }
}

void Mouse::Cancel() {
    LetGo(true);
}

bool Mouse::Wheel(POINT point, int delta) {
    const Element* const owner = Nearest(EnabledAt(point), std::mem_fn(&Element::Scrolling));
    if (!owner) {
        return false;
    }
    owner->Scrolling()->ScrollByWheel(delta);
    // The content has moved under a resting cursor, so the hover is worked out afresh.
    Move(point);
    return true;
}

// Takes everything within the element out of both chains without firing events. The bits are
// cleared as well, so an element that is put back later does not still look hovered or pressed.
void Mouse::Forget(const Element& element) {
    for (Chain* const chain : {&hovered_, &pressed_}) {
        std::erase_if(*chain, [&](const auto& link) {
            const bool leaves = link->IsWithin(&element);
            if (leaves) {
                link->ChangeStates(0, kStateHover | kStatePressed);
                link->SetHotLink(0);
            }
            return leaves;
        });
    }
}

void Mouse::CancelBrokenDrag() {
    if (drag_ && !drag_->IsIntact()) {
        Cancel();
    }
}

void Mouse::PaintDrag(Canvas& canvas) const {
    if (drag_) {
        drag_->Paint(canvas);
    }
}

// A text run with a hand wins over the cursors of the element and its ancestors.
HCURSOR Mouse::CursorAt(POINT point) {
    Element* const hit = EnabledAt(point);
    if (const TextRun* const run = hit ? hit->RunAt(point) : nullptr; run && run->hand) {
        return ::LoadCursorW(nullptr, IDC_HAND);
    }
    const Element* const owner = Nearest(hit, std::mem_fn(&Element::Cursor));
    return owner ? owner->Cursor() : nullptr;
}

// A caption's title and icon may have sinks, and yet move the window.
bool Mouse::IsCaptionAt(POINT point) {
    // The search stops at the first element that is a caption, a button, has its own cursor or
    // takes commands. A button inside a caption thus ends it, and the window is not moved from
    // there.
    const Element* const found = Nearest(EnabledAt(point), [](const Element& element) {
        return element.Looks().caption || element.Type() == ToviControlType::Button ||
               element.Cursor() || element.Looks().command.value_or(false);
    });
    return found && found->Looks().caption;
}

}  // namespace tovi
