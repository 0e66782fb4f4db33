// Windows and dialogs whose messages reach a C++ object.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace win {

// A handler's answer: the message's result, or nothing to leave it to the default procedure.
using MessageResult = std::optional<LRESULT>;

struct WindowOptions {
    const wchar_t* className = nullptr;  // Registered on first use.
    const wchar_t* title = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;
    RECT rect{};
};

// Ties one window to an object, and destroys the window with it.
class WindowBase {
public:
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    // Null before the window is made and after it is destroyed.
    HWND Handle() const { return handle_; }
    bool IsVisible() const { return handle_ && ::IsWindowVisible(handle_); }

protected:
    WindowBase() = default;
    virtual ~WindowBase();

    virtual MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    void Bind(HWND window);
    // Hands a message to the object bound to `window`, if there is one.
    static MessageResult Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    HWND handle_ = nullptr;
};

class Window : public WindowBase {
public:
    bool Create(const WindowOptions& options);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// One of the system's controls, whose messages reach the object before the control's own procedure.
class Control : public WindowBase {
public:
    bool Create(const WindowOptions& options);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR);
};

// A dialog made from one of this module's templates.
class Dialog : public WindowBase {
public:
    bool CreateModeless(WORD templateId, HWND owner);
    // Returns when the dialog has ended. It keeps its own result, because Windows may report IDOK
    // for one that ended unanswered, with its owner or with the program.
    void DoModal(WORD templateId, HWND owner);

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// All zero for a handle that is no window.
RECT WindowRect(HWND window);
RECT ClientRect(HWND window);
std::wstring WindowText(HWND window);
void MoveWindowTo(HWND window, const RECT& rect, bool repaint = true);

// The work area of the monitor that the window is on, or nearest to.
RECT WorkAreaAround(HWND window);

// Centres a window over its owner when that is on screen, else on its monitor's work area.
void CenterWindow(HWND window);

// Dispatches this thread's messages until WM_QUIT, and answers its exit code.
int RunMessageLoop();

}  // namespace win
