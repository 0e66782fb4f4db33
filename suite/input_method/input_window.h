#pragma once

#include <string>

#include <ostra/input_method.h>

#include "win/window.h"

namespace input_method {

// The edit control in which the user types. It speaks for the program with the owner: the other
// program's edit control, which it covers.
class InputWindow final : public win::Control {
public:
    explicit InputWindow(HWND owner) : owner_(owner) {}

    // Its parent hears of each change of the text, and calls this.
    void OnChanged();

private:
    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(ostra::ImeCommand command, const COPYDATASTRUCT& record);
    void ShowText(const std::wstring& text);
    void Send(ostra::ImeRecord kind, void* data = nullptr, size_t size = 0) const;

    HWND owner_;
    bool showingText_ = false;
};

}  // namespace input_method
