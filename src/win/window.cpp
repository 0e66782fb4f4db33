#include "win/window.h"

#include <commctrl.h>

#include <algorithm>

#include "win/border.h"
#include "win/library.h"
#include "win/rect.h"

namespace win {
namespace {

void RegisterClassOnce(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSW windowClass{};
    if (::GetClassInfoW(ThisModule(), name, &windowClass)) {
        return;
    }
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ThisModule();
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = name;
    ::RegisterClassW(&windowClass);
}

HWND MakeWindow(const WindowOptions& options, void* parameter) {
    const RECT& rect = options.rect;
    return ::CreateWindowExW(options.exStyle, options.className, options.title, options.style,
                             rect.left, rect.top, Width(rect), Height(rect), options.parent,
                             nullptr, ThisModule(), parameter);
}

// A dialog procedure returns the result of these messages itself, not through DWLP_MSGRESULT.
bool IsAnsweredDirectly(UINT message) {
    return message == WM_INITDIALOG ||
           (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

}  // namespace

WindowBase::~WindowBase() {
    if (handle_) {
        // The derived object is gone already, so it must not hear of the window's end.
        ::SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        ::DestroyWindow(handle_);
    }
}

void WindowBase::Bind(HWND window) {
    PinThisModule();
    handle_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MessageResult WindowBase::Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* const self = reinterpret_cast<WindowBase*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) {
        return std::nullopt;
    }
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->handle_ = nullptr;
        return std::nullopt;
    }
    return AtBorder(0, [&] { return self->HandleMessage(message, wParam, lParam); });
}

bool Window::Create(const WindowOptions& options) {
    RegisterClassOnce(options.className, Procedure);
    return MakeWindow(options, this) != nullptr;
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams)
            ->Bind(window);
    }
    const MessageResult result = Deliver(window, message, wParam, lParam);
    return result ? *result : ::DefWindowProcW(window, message, wParam, lParam);
}

bool Control::Create(const WindowOptions& options) {
    const HWND window = MakeWindow(options, nullptr);
    if (!window) {
        return false;
    }
    Bind(window);
    return ::SetWindowSubclass(window, Procedure, 0, 0);
}

LRESULT CALLBACK Control::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR) {
    const MessageResult result = Deliver(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(window, Procedure, id);
    }
    return result ? *result : ::DefSubclassProc(window, message, wParam, lParam);
}

bool Dialog::CreateModeless(WORD templateId, HWND owner) {
    return ::CreateDialogParamW(ThisModule(), MAKEINTRESOURCEW(templateId), owner, Procedure,
                                reinterpret_cast<LPARAM>(this)) != nullptr;
}

void Dialog::DoModal(WORD templateId, HWND owner) {
    ::DialogBoxParamW(ThisModule(), MAKEINTRESOURCEW(templateId), owner, Procedure,
                      reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        reinterpret_cast<Dialog*>(lParam)->Bind(window);
    }
    const MessageResult result = Deliver(window, message, wParam, lParam);
    if (!result) {
        return FALSE;
    }
    if (IsAnsweredDirectly(message)) {
        return *result;
    }
    ::SetWindowLongPtrW(window, DWLP_MSGRESULT, *result);
    return TRUE;
}

RECT WindowRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

RECT ClientRect(HWND window) {
    RECT rect{};
    ::GetClientRect(window, &rect);
    return rect;
}

std::wstring WindowText(HWND window) {
    std::wstring text(::GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(::GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}

void MoveWindowTo(HWND window, const RECT& rect, bool repaint) {
    ::MoveWindow(window, rect.left, rect.top, Width(rect), Height(rect), repaint);
}

RECT WorkAreaAround(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

void CenterWindow(HWND window) {
    const HWND owner = ::GetWindow(window, GW_OWNER);
    const bool overOwner = owner && ::IsWindowVisible(owner) && !::IsIconic(owner);
    const RECT area = WorkAreaAround(overOwner ? owner : window);
    const RECT around = overOwner ? WindowRect(owner) : area;
    const RECT own = WindowRect(window);

    const LONG left = around.left + (Width(around) - Width(own)) / 2;
    const LONG top = around.top + (Height(around) - Height(own)) / 2;
    ::SetWindowPos(window, nullptr, std::max(area.left, std::min(left, area.right - Width(own))),
                   std::max(area.top, std::min(top, area.bottom - Height(own))), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int RunMessageLoop() {
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace win
