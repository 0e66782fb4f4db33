#pragma once

#include <tovi/loader.h>

#include "win/com.h"
#include "win/window.h"

namespace kitbay {

// The note over the page that says that the shortcut row is full. It goes by itself after three
// seconds, or when it loses the focus.
class CEntryTip final : private win::Dialog {
public:
    ~CEntryTip() override;

    // `owner` counts only while the tip has no window yet.
    void Show(HWND owner);

private:
    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void BuildContent();
    void Place();
    void Hide();

    win::ComPtr<IToviWindowPage> page_;
};

}  // namespace kitbay
