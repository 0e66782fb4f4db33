#pragma once

#include <functional>

#include "win/handle.h"
#include "win/window.h"

namespace kitbay {

// The parent of the search box's edit control: gives it its colours and hears of its changes, so
// that the host's window need know nothing of it.
class CEditBkWnd final : public win::Window {
public:
    static constexpr COLORREF kTextColor = 0xA8A8A8;
    static constexpr COLORREF kBackgroundColor = 0xF8F8F8;

    explicit CEditBkWnd(std::function<void()> onEditChanged);

    // The window starts hidden.
    bool Create(HWND parent, const RECT& rect);

private:
    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::function<void()> onEditChanged_;
    win::UniqueBrush brush_{::CreateSolidBrush(kBackgroundColor)};
};

}  // namespace kitbay
