/*
 * Shows an element tree in a foreign window by subclassing it. Attach builds the tree, installs
 * the subclass and a window property, and gives the page a reference to itself; Close undoes all
 * of that. Messages go from Procedure through HandleMessage to HandleInput, where an empty result
 * passes them on to the window's own procedure. Mouse input goes to the mouse object unless the
 * caption is being dragged, which the page does itself while a grip is set.
 */
#include "window_page.h"

#include <commctrl.h>
#include <windowsx.h>

#include "win/border.h"
#include "win/library.h"

namespace tovi {
namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr wchar_t kPageProperty[] = L"ToviPage";
constexpr Argb kPaper = 0xFFFFFFFF;

// A registered id cannot collide with the private messages of the window's owner.
UINT CheckDragMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"Tovi.CheckDrag");
    return message;
}

// The macros keep the sign, which matters while the capture is held: a low word of 0xFFFB is -5,
// not 65531.
POINT PointOf(LPARAM lParam) {
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// Subclassing works only within the window's own thread. An invalid handle gives thread id 0 and
// so counts as foreign.
bool IsOfThisThread(HWND window) {
    return ::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId();
}

// Adds the frame to the wanted client size: with 416 outside, 400 inside and 500 wanted, the
// window becomes 516 wide.
void ResizeClient(HWND window, SIZE size) {
    const RECT outer = win::WindowRect(window);
    const RECT inner = win::ClientRect(window);
    ::SetWindowPos(window, nullptr, 0, 0, size.cx + Width(outer) - Width(inner),
                   size.cy + Height(outer) - Height(inner),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

ComPtr<WindowPage> WindowPage::Attach(HWND window, const LayoutPlan& plan) {
    if (!IsOfThisThread(window)) {
        return nullptr;
    }
    const SIZE size = plan.windowSize.value_or(SizeOf(win::ClientRect(window)));
    auto page = Make<WindowPage>(window, Element::Build(plan.root, size));
    // Both pages use the same procedure, id and property, so closing the earlier one any later
    // would detach the new one.
    if (WindowPage* const earlier = Of(window)) {
        earlier->Close();
    }
    if (!::SetWindowSubclass(window, Procedure, kSubclassId,
                             reinterpret_cast<DWORD_PTR>(page.Get()))) {
        return nullptr;
    }
    win::PinThisModule();
    ::SetPropW(window, kPageProperty, page.Get());
    // This cycle keeps the page alive without any outside reference until Close breaks it.
    page->heldByWindow_ = page;
    page->root_->SetPage(page.Get());
    // Child windows lie on top of the page, which must not paint over them.
    ::SetWindowLongW(window, GWL_STYLE, ::GetWindowLongW(window, GWL_STYLE) | WS_CLIPCHILDREN);
    if (plan.windowSize) {
        ResizeClient(window, size);
    }
    // Without a resize no message has fitted the tree yet.
    page->FitRoot();
    return page;
}

WindowPage* WindowPage::Of(HWND window) {
    return IsOfThisThread(window) ? static_cast<WindowPage*>(::GetPropW(window, kPageProperty))
                                  : nullptr;
}

// The mouse gets the root from the member, as the parameter has been moved from by then; this
// relies on root_ being declared before mouse_.
WindowPage::WindowPage(HWND window, ComPtr<Element> root)
    : window_(window), root_(std::move(root)), mouse_(window, *root_.Get()) {}

// Whoever removes a dragged child is in the middle of something, so the drop is sent later.
void WindowPage::Forget(const Element& element) {
    mouse_.Forget(element);
    if (mouse_.IsDragging()) {
        ::PostMessageW(window_, CheckDragMessage(), 0, 0);
    }
}

STDMETHODIMP WindowPage::GetRoot(IToviElement** root) {
    return AnswerObject(root, root_->Interface());
}

STDMETHODIMP WindowPage::Close() {
    // Taking the reference out first makes a second or nested call answer S_FALSE, and holding it
    // here keeps the page alive to the end of the call.
    const ComPtr<WindowPage> held = std::exchange(heldByWindow_, nullptr);
    if (!held) {
        return S_FALSE;
    }
    ::RemoveWindowSubclass(window_, Procedure, kSubclassId);
    ::RemovePropW(window_, kPageProperty);
    root_->SetPage(nullptr);
    // From here on Invalidate and Update fail and FitRoot does nothing.
    window_ = nullptr;
    return Guarded([&] {
        mouse_.Forget(*root_.Get());
        mouse_.Cancel();
    });
}

STDMETHODIMP WindowPage::Finish(int) {
    return Guarded([&] { FitRoot(); });
}

// A null area means the whole client area. Nothing needs erasing, because Paint fills the area
// itself.
STDMETHODIMP WindowPage::Invalidate(const RECT* area) {
    return window_ && ::InvalidateRect(window_, area, FALSE) ? S_OK : E_FAIL;
}

STDMETHODIMP WindowPage::Update() {
    return window_ && ::UpdateWindow(window_) ? S_OK : E_FAIL;
}

// No element takes keys, so there is never a focus to take away.
STDMETHODIMP WindowPage::SetFocusElement(IToviElement* element) {
    return element ? E_NOTIMPL : S_OK;
}

LRESULT CALLBACK WindowPage::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR page) {
    // A handler may close the page, which drops the window's reference, so this one has to last
    // until the message is done.
    const ComPtr<WindowPage> self(reinterpret_cast<WindowPage*>(page));
    const win::MessageResult result =
        win::AtBorder(0, [&] { return self->HandleMessage(message, wParam, lParam); });
    return result ? *result : ::DefSubclassProc(window, message, wParam, lParam);
}

win::MessageResult WindowPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        // Arranging may add to the area, so it comes before Windows is asked for that.
        root_->Settle();
        const win::PaintDc dc(window_);
        Paint(dc.Get(), dc.Area());
        return 0;
    }
    case WM_PRINTCLIENT:
        root_->Settle();
        Paint(reinterpret_cast<HDC>(wParam), win::ClientRect(window_));
        return 0;
    // WM_SIZE is sent by the default handling of this message, so a window that keeps this one to
    // itself never gets it. Acting on both covers either kind.
    case WM_WINDOWPOSCHANGED:
        if (!(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOSIZE)) {
            FitRoot();
        }
        return std::nullopt;
    case WM_SIZE:
        FitRoot();
        return std::nullopt;
    // The window's last message. The empty result still lets the procedures below see it.
    case WM_NCDESTROY:
        Close();
        return std::nullopt;
    default:
        return HandleInput(message, wParam, lParam);
    }
}

win::MessageResult WindowPage::HandleInput(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        if (moveGrip_) {
            FollowGrip(wParam);
        } else {
            mouse_.Move(PointOf(lParam));
        }
        return 0;
    case WM_MOUSELEAVE:
        mouse_.Leave();
        return 0;
    case WM_LBUTTONDOWN:
    // In a window class with double clicks this replaces the second press, so it has to count as
    // one.
    case WM_LBUTTONDBLCLK:
        if (mouse_.IsCaptionAt(PointOf(lParam))) {
            mouse_.TakeFocusFromChild();
            BeginMove();
        } else {
            mouse_.Press(PointOf(lParam));
        }
        return 0;
    case WM_NCLBUTTONDOWN:
        mouse_.TakeFocusFromChild();
        break;
    case WM_LBUTTONUP:
        if (moveGrip_) {
            EndMove();
        } else {
            mouse_.Release(PointOf(lParam));
        }
        return 0;
    case WM_MOUSEWHEEL:
        // Unlike the other mouse messages, the wheel reports screen coordinates.
        if (mouse_.Wheel(ToClient(PointOf(lParam)), GET_WHEEL_DELTA_WPARAM(wParam))) {
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != window_) {
            // The capture has already gone to another window, so the grip is dropped without
            // EndMove, whose ReleaseCapture could take it away again.
            moveGrip_.reset();
            mouse_.Cancel();
        }
        break;
    case WM_ACTIVATEAPP:
        // In the background the capture no longer brings the button's release here.
        if (!wParam) {
            EndMove();
            mouse_.Cancel();
        }
        break;
    // Claiming all keys during a drag keeps a dialog from taking Escape before WM_KEYDOWN gets
    // here.
    case WM_GETDLGCODE:
        if (mouse_.IsDragging()) {
            return DLGC_WANTALLKEYS;
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && mouse_.IsDragging()) {
            mouse_.Cancel();
            return 0;
        }
        break;
    case WM_SETCURSOR:
        // Child windows pass this message up to their parents, so wParam tells whether the cursor
        // is over the page itself. Borders are left to the system.
        if (POINT point{}; reinterpret_cast<HWND>(wParam) == window_ &&
                           LOWORD(lParam) == HTCLIENT && ::GetCursorPos(&point)) {
            if (const HCURSOR cursor = mouse_.CursorAt(ToClient(point))) {
                ::SetCursor(cursor);
                return TRUE;
            }
        }
        break;
    default:
        // The id is known only at run time and cannot be a case label.
        if (message == CheckDragMessage()) {
            mouse_.CancelBrokenDrag();
            return 0;
        }
    }
    return std::nullopt;
}

// The caption is dragged here rather than in the system's own move loop, which a button release
// that never reaches the window would leave running, with any modal loop underneath stuck in it.
void WindowPage::BeginMove() {
    POINT cursor{};
    if (!::GetCursorPos(&cursor)) {
        return;
    }
    const RECT outer = win::WindowRect(window_);
    // With the cursor at 500, 300 and the window at 420, 290 the grip is 80, 10; a cursor at 510,
    // 320 then puts the window at 430, 310.
    moveGrip_ = POINT{cursor.x - outer.left, cursor.y - outer.top};
    ::SetCapture(window_);
}

void WindowPage::FollowGrip(WPARAM buttons) {
    POINT cursor{};
    // The release may have gone elsewhere, so a move without the button down ends the drag as
    // well.
    if (!(buttons & MK_LBUTTON) || !::GetCursorPos(&cursor)) {
        EndMove();
        return;
    }
    POINT place{cursor.x - moveGrip_->x, cursor.y - moveGrip_->y};
    // A child window is placed relative to its parent's client area, not the screen.
    if (::GetWindowLongW(window_, GWL_STYLE) & WS_CHILD) {
        ::ScreenToClient(::GetParent(window_), &place);
    }
    ::SetWindowPos(window_, nullptr, place.x, place.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowPage::EndMove() {
    if (moveGrip_) {
        // Goes before ReleaseCapture, which sends WM_CAPTURECHANGED at once. Without a grip the
        // capture is left alone, as it may serve something else.
        moveGrip_.reset();
        ::ReleaseCapture();
    }
}

POINT WindowPage::ToClient(POINT screenPoint) const {
    ::ScreenToClient(window_, &screenPoint);
    return screenPoint;
}

void WindowPage::FitRoot() {
    // A minimized window has no useful client area, so the tree keeps its last layout.
    if (window_ && !::IsIconic(window_)) {
        root_->SetBounds(win::ClientRect(window_));
        root_->Settle();
        Invalidate(nullptr);
    }
}

// Draws from back to front on the canvas, with the dragged image on top, and copies only the
// finished area to the target.
void WindowPage::Paint(HDC target, const RECT& area) {
    if (IsEmpty(area) || !canvas_.Begin(SizeOf(win::ClientRect(window_)), area)) {
        return;
    }
    canvas_.Fill(area, kPaper);
    if (root_->IsVisible()) {
        root_->Paint(canvas_, root_->Bounds());
    }
    mouse_.PaintDrag(canvas_);
    canvas_.CopyTo(target, area);
}

}  // namespace tovi
