#include "install/installer/prompt_view.h"

namespace kitbay {

CPromptView::CPromptView(CInstMainUI& window, const Kind& kind) : window_(window), kind_(kind) {
    root_ = FindChildElement<IToviContainer>(window.GetRoot(), kind.root);
    SetContainer(window.GetRoot());
    window.FillInName(FindChildElement<IToviText>(root_, kind.text));
    adviser_.Advise(*this, FindChildElement<IToviButton>(root_, kind.firstButton));
}

LONG CPromptView::OnMessage(UINT message, WPARAM wParam, LPARAM, ElementRef) {
    if (DecodeCommand(message, wParam) == kind_.firstButton) {
        window_.SwitchView(InstViewId::Installing, kind_.installs);
    }
    return 0;
}

}  // namespace kitbay
