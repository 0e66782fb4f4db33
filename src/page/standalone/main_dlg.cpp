#include "page/standalone/main_dlg.h"

#include "catalog/tool_catalog.h"
#include "core/module_state.h"
#include "page/main/main_ui.h"
#include "page/pages.h"
#include "toviui/elements.h"
#include "toviui/layout.h"
#include "win/immortal.h"

namespace kitbay {
namespace {

enum class ElementId : WORD { Content = 3235 };

constexpr wchar_t kTitle[] = L"Kitbay";
constexpr int kWidth = 920;
constexpr int kHeight = 508;
// Means nothing to Windows; it is there for the engine.
constexpr DWORD kEngineWindowStyle = 0x800;

CMainDlg& TheWindow() {
    static win::Immortal<CMainDlg> instance;
    return *instance;
}

}  // namespace

void CMainDlg::CreateOnce() {
    if (!Find()) {
        TheWindow().Create({.className = L"KitbayMainDlg",
                            .title = kTitle,
                            .style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_MINIMIZEBOX |
                                     kEngineWindowStyle,
                            .exStyle = WS_EX_TOOLWINDOW,
                            .rect = {0, 0, ScaleForDpi(kWidth), ScaleForDpi(kHeight)}});
    }
}

CMainDlg* CMainDlg::Find() {
    return TheWindow().Handle() ? &TheWindow() : nullptr;
}

void CMainDlg::Reveal() {
    // Without its page the window would be a blank box without a way to close it.
    if (page_ && !IsVisible()) {
        win::CenterWindow(Handle());
        ::ShowWindow(Handle(), SW_SHOWNORMAL);
        ::UpdateWindow(Handle());
    }
}

win::MessageResult CMainDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_CREATE:
        BuildContent();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_SHOWWINDOW:
        OnShowWindow(wParam != FALSE);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

LONG CMainDlg::OnMessage(UINT message, WPARAM wParam, LPARAM, ElementRef) {
    if (DecodeCommand(message, wParam) == CToviUICaption::kCloseButtonId) {
        OnClose();
    }
    return 0;
}

void CMainDlg::OnClose() {
    ::ShowWindow(Handle(), SW_HIDE);
}

void CMainDlg::OnShowWindow(bool shown) {
    if (mainPage_) {
        mainPage_->Show(shown);
    }
}

void CMainDlg::BuildContent() {
    page_ = BuildPageIntoWindow(Locator().GetMainWndLayout(), Handle(), GetPageHostWindow());
    if (!page_) {
        return;
    }
    const ComPtr<IToviContainer> root = GetPageRoot(page_);
    BuildCaption(root);

    mainPage_ = &GetMainUI();
    CToolCatalog::Instance().WaitForLoad();
    mainPage_->SetParent(FindChildElement<IToviContainer>(root, ElementId::Content));
    mainPage_->Create();
    mainPage_->Show(true);
    FinishPage(page_);
}

void CMainDlg::BuildCaption(ElementRef root) {
    caption_.Create(Locator().GetThemeDir(), root, *this);
    caption_.SetTitle(kTitle);
    caption_.Layout();
    caption_.SetTitleStyle(FindTextStyle(L"skin_change_safetitle"));
}

}  // namespace kitbay
