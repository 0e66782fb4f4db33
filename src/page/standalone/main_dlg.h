#pragma once

#include <tovi/loader.h>

#include "toviui/caption.h"
#include "win/window.h"

namespace kitbay {

class CMainUI;

// The window that holds the catalogue page in suites of the new interface. A process has at most
// one, and closing it only hides it.
class CMainDlg final : public win::Window, private IDispEventBase {
public:
    // Makes the window, hidden, unless it has been made.
    static void CreateOnce();
    // Null until then.
    static CMainDlg* Find();

    // Centres and shows the window, unless it is visible or could not be built.
    void Reveal();

private:
    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef sender) override;
    void OnClose();
    void OnShowWindow(bool shown);

    void BuildContent();
    void BuildCaption(ElementRef root);

    ComPtr<IToviWindowPage> page_;
    CToviUICaption caption_;
    CMainUI* mainPage_ = nullptr;
};

}  // namespace kitbay
