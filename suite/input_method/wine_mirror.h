#pragma once

#include "win/window.h"

namespace input_method {

// Wine drops what a process draws in its child of another process's window, though not what it
// draws on that top-level window itself. There this keeps copying the edit control and its caret
// onto the top-level window, which may paint over the copy at any time. On Windows it does nothing.
class WineMirror final : public win::Window {
public:
    explicit WineMirror(HWND edit);

private:
    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Copy();
    void DrawCaret(HDC canvas);

    HWND edit_;
    RECT caret_{};
    DWORD caretMovedAt_ = 0;
};

}  // namespace input_method
