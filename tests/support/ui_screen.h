// What windows look like, and the scale of the display.
#pragma once

#include <windows.h>

#include <string_view>

namespace test {

// Writes build/screenshots/`name`.png: the window, with this thread's windows that lie over it.
// Another program's window is taken from the screen as it is.
void SaveScreenshot(HWND window, std::wstring_view name);

// The colour that is painted at a point of the client area.
COLORREF PixelAt(HWND window, POINT point);

int DisplayScalePercent();

// A process keeps the scale it started with, so this runs the current case again in a new one:
//     if (test::RerunAtScale(150)) { return; }
// True when it has done so, and has failed the case if that run failed. False in the new process.
[[nodiscard]] bool RerunAtScale(int percent);

}  // namespace test
