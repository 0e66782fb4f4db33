/*
 * Starts the real program, waits for its window, and drives it with mouse input and screen
 * colours. Points come in as design pixels of the client area and pass through ToScreen before any
 * input or reading. Waiting is done by polling, and an ended process counts as well only with a
 * success code.
 */
#include "support/host_process.h"

#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

#include "support/files.h"
#include "support/ui_input.h"
#include "support/ui_screen.h"
#include "support/wait.h"
#include "win/process.h"
#include "win/strings.h"

namespace test {
namespace {

win::UniqueHandle StartHost(std::wstring_view arguments) {
    win::UniqueHandle process = win::StartProcess(SuitePath(L"Havrel.exe"), arguments);
    if (!process) {
        throw std::runtime_error("Havrel.exe did not start");
    }
    return process;
}

bool EndsWell(const win::UniqueHandle& process) {
    DWORD exitCode = EXIT_FAILURE;
    // The wait comes first, because a process that still runs has no final code to read.
    return WaitFor([&] { return win::WaitFor(process, 0); }) &&
           ::GetExitCodeProcess(process.get(), &exitCode) && exitCode == EXIT_SUCCESS;
}

POINT ToScreen(HWND window, POINT point) {
    const int percent = DisplayScalePercent();
    // Scaling comes before the move to screen coordinates, as the window's own offset is already
    // in real pixels. At 150 percent the point 188, 22 becomes 282, 33.
    POINT scaled{::MulDiv(point.x, percent, 100), ::MulDiv(point.y, percent, 100)};
    ::ClientToScreen(window, &scaled);
    return scaled;
}

}  // namespace

HostProcess::HostProcess(std::wstring_view arguments)
    : process_(StartHost(arguments)), window_(WaitForWindow(L"HavrelMainWindow")) {}

HostProcess::~HostProcess() {
    ::PostMessageW(window_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitForExit());
}

void HostProcess::StartAgain(std::wstring_view arguments) const {
    EXPECT_TRUE(EndsWell(StartHost(arguments)));
}

bool HostProcess::WaitForTab(POINT tab) const {
    constexpr int kBesideText = 32;
    return WaitFor([&] {
        // Reads the background left of the label, where no letter can change the colour: for the
        // home tab at 188 that is 156. White means selected.
        return ScreenColorIn(window_, {tab.x - kBesideText, tab.y}) == RGB(255, 255, 255);
    });
}

bool HostProcess::WaitForExit() const {
    return EndsWell(process_);
}

HWND WaitForWindow(const wchar_t* className, const wchar_t* title) {
    // A program's start is what a busy machine slows down most.
    constexpr std::chrono::seconds kLimit{90};
    HWND window = nullptr;
    // The assignment inside the condition keeps the handle of the last attempt. While no window is
    // found it is null, which counts as not visible, and the search goes on.
    if (!WaitFor([&] { return ::IsWindowVisible(window = ::FindWindowW(className, title)); },
                 kLimit)) {
        throw std::runtime_error("No window of the class " + win::Narrow(className) + " appeared");
    }
    return window;
}

void ClickIn(HWND window, POINT point) {
    ClickAt(ToScreen(window, point));
}

void DragIn(HWND window, POINT from, POINT to) {
    // The drag leaves the button held down, so the release that follows is what makes the drop.
    DragWithoutDrop(ToScreen(window, from), ToScreen(window, to));
    ReleaseMouse();
}

COLORREF ScreenColorIn(HWND window, POINT point) {
    const POINT onScreen = ToScreen(window, point);
    return ::GetPixel(win::WindowDc().Get(), onScreen.x, onScreen.y);
}

}  // namespace test
