#pragma once

#include "install/installer/inst_main_ui.h"
#include "toviui/adviser.h"

namespace kitbay {

// The failed view and the prompts before installing and uninstalling: a text and two buttons. The
// first leads to the installing view; the second is left to the program that shows the window.
class CPromptView final : public CInstBaseView, private IDispEventBase {
public:
    // The numbers are element ids.
    struct Kind {
        InstViewId id;
        WORD root;
        WORD text;
        WORD firstButton;
        bool installs;  // Whether the first button also starts the install.
    };

    CPromptView(CInstMainUI& window, const Kind& kind);

private:
    LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef sender) override;

    CInstMainUI& window_;
    const Kind kind_;
    CAtlAdviser adviser_;
};

}  // namespace kitbay
