#include "page/edit_panel/entry_tip.h"

#include "core/module_state.h"
#include "res/resource.h"
#include "toviui/elements.h"
#include "toviui/layout.h"

namespace kitbay {
namespace {

enum class ElementId : WORD { Text = 9038 };

constexpr UINT_PTR kHideTimer = 1;
constexpr UINT kHideDelayMs = 3000;
constexpr int kDistanceFromTop = 116;
constexpr int kXpTextNudge = 2;

}  // namespace

CEntryTip::~CEntryTip() {
    ClosePage(page_);
}

void CEntryTip::Show(HWND owner) {
    if (Handle() || (owner && CreateModeless(IDD_POPUP, owner))) {
        Place();
        ::ShowWindow(Handle(), SW_SHOW);
    }
}

win::MessageResult CEntryTip::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        BuildContent();
        return TRUE;
    case WM_SHOWWINDOW:
        if (wParam) {
            ::SetTimer(Handle(), kHideTimer, kHideDelayMs, nullptr);
        }
        return 0;
    case WM_TIMER:
    case WM_KILLFOCUS:
        Hide();
        return 0;
    case WM_CLOSE:
        return 0;
    default:
        return std::nullopt;
    }
}

void CEntryTip::BuildContent() {
    page_ = BuildPageIntoWindow(Locator().GetEntryTipLayout(), Handle(), GetPageHostWindow());
    NudgeTextDownOnXp(FindChildElement(GetPageRoot(page_), ElementId::Text), kXpTextNudge);
}

void CEntryTip::Place() {
    const RECT host = win::WindowRect(GetPageHostWindow());
    const int left = host.left + (win::Width(host) - win::Width(win::ClientRect(Handle()))) / 2;
    const int top = host.top + ScaleForDpi(kDistanceFromTop);
    ::SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CEntryTip::Hide() {
    ::KillTimer(Handle(), kHideTimer);
    ::ShowWindow(Handle(), SW_HIDE);
}

}  // namespace kitbay
