#include "search/edit_bk_wnd.h"

#include <utility>

namespace kitbay {

CEditBkWnd::CEditBkWnd(std::function<void()> onEditChanged)
    : onEditChanged_(std::move(onEditChanged)) {}

bool CEditBkWnd::Create(HWND parent, const RECT& rect) {
    return Window::Create({.className = L"KitbayEditBkWnd",
                           .style = WS_CHILD | WS_CLIPCHILDREN,
                           .exStyle = WS_EX_NOACTIVATE,
                           .parent = parent,
                           .rect = rect});
}

win::MessageResult CEditBkWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
    const auto dc = reinterpret_cast<HDC>(wParam);
    switch (message) {
    case WM_CTLCOLOREDIT:
        ::SetTextColor(dc, kTextColor);
        ::SetBkColor(dc, kBackgroundColor);
        return reinterpret_cast<LRESULT>(brush_.get());
    case WM_ERASEBKGND: {
        const RECT area = win::ClientRect(Handle());
        return ::FillRect(dc, &area, brush_.get());
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_CHANGE) {
            onEditChanged_();
        }
        return 0;
    default:
        return std::nullopt;
    }
}

}  // namespace kitbay
