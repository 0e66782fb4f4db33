// The staged Havrel.exe in a process of its own. Its elements are out of reach, so it is driven by
// position and watched through its windows, the screen and what it leaves behind.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "win/handle.h"

namespace test {

class HostProcess {
public:
    // Places in the main window, in design pixels.
    static constexpr POINT kHomeTab{188, 22};
    static constexpr POINT kCatalogueTab{272, 22};
    static constexpr POINT kMinimiseButton{856, 22};
    static constexpr POINT kCloseButton{900, 22};

    // Returns when the main window is up.
    explicit HostProcess(std::wstring_view arguments = {});
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;
    // Closes the window, and fails the case unless the process then ends well.
    ~HostProcess();

    HWND Window() const { return window_; }
    // Starts the program again, and returns when that start has handed its line over and ended.
    void StartAgain(std::wstring_view arguments) const;
    // Whether that tab is, or comes to be, the one shown as selected.
    [[nodiscard]] bool WaitForTab(POINT tab) const;
    [[nodiscard]] bool WaitForExit() const;

private:
    win::UniqueHandle process_;
    HWND window_ = nullptr;
};

// A visible top-level window of any process. Throws when none appears, which fails the case.
HWND WaitForWindow(const wchar_t* className, const wchar_t* title = nullptr);

// Real input at a point of the client area, given in design pixels. It does not wait for the
// window.
void ClickIn(HWND window, POINT point);
// A drag and drop between two such points.
void DragIn(HWND window, POINT from, POINT to);
// What the screen shows at such a point.
COLORREF ScreenColorIn(HWND window, POINT point);

}  // namespace test
