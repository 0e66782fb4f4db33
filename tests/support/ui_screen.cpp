#include "support/ui_screen.h"

// clang-format off
#include <ole2.h>  // GDI+ needs it first.
#include <gdiplus.h>
// clang-format on

#include <algorithm>

#include <gtest/gtest.h>

#include "support/files.h"
#include "support/ui_find.h"
#include "support/wait.h"
#include "win/handle.h"
#include "win/library.h"
#include "win/process.h"
#include "win/rect.h"
#include "win/registry.h"
#include "win/scope.h"
#include "win/strings.h"
#include "win/window.h"

namespace test {
namespace {

constexpr CLSID kPngEncoder{
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// Windows are read one by one: the screen itself may lag behind them.
void CopyWindow(HWND window, HDC target, const RECT& targetOnScreen) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const RECT rect = win::WindowRect(window);
    const HDC source = ::GetDCEx(window, nullptr, DCX_WINDOW | DCX_CACHE);
    ::BitBlt(target, rect.left - targetOnScreen.left, rect.top - targetOnScreen.top,
             win::Width(rect), win::Height(rect), source, 0, 0, SRCCOPY);
    ::ReleaseDC(window, source);
}

bool SavePng(HBITMAP bitmap, const std::wstring& path) {
    const Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    const win::ScopeExit shutDown([token] { Gdiplus::GdiplusShutdown(token); });
    return Gdiplus::Bitmap(bitmap, nullptr).Save(path.c_str(), &kPngEncoder, nullptr) ==
           Gdiplus::Ok;
}

}  // namespace

void SaveScreenshot(HWND window, std::wstring_view name) {
    PumpMessages();
    const RECT area = win::WindowRect(window);
    const win::WindowDc screen;
    const win::UniqueBitmap bitmap(
        ::CreateCompatibleBitmap(screen.Get(), win::Width(area), win::Height(area)));
    {
        const win::UniqueMemoryDc canvas(::CreateCompatibleDC(screen.Get()));
        const win::Selection selection(canvas.get(), bitmap.get());
        if (::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId()) {
            ::BitBlt(canvas.get(), 0, 0, win::Width(area), win::Height(area), screen.Get(),
                     area.left, area.top, SRCCOPY);
        }
        const std::vector<HWND> windows = VisibleWindows();
        std::for_each(std::find(windows.rbegin(), windows.rend(), window), windows.rend(),
                      [&](HWND layer) { CopyWindow(layer, canvas.get(), area); });
    }
    EXPECT_TRUE(SavePng(bitmap.get(), ScreenshotPath(std::wstring(name) + L".png")));
}

COLORREF PixelAt(HWND window, POINT point) {
    ::UpdateWindow(window);
    return ::GetPixel(win::WindowDc(window).Get(), point.x, point.y);
}

int DisplayScalePercent() {
    return ::MulDiv(::GetDeviceCaps(win::WindowDc().Get(), LOGPIXELSX), 100,
                    USER_DEFAULT_SCREEN_DPI);
}

bool RerunAtScale(int percent) {
    constexpr wchar_t kRerunFlag[] = L"--rerun-at-scale";
    constexpr wchar_t kDpiValue[] = L"LogPixels";
    const auto desktop = win::RegKey::Create(HKEY_CURRENT_USER, L"Control Panel\\Desktop");

    if (std::ranges::count(win::ProcessArguments(), kRerunFlag) > 0) {
        EXPECT_EQ(DisplayScalePercent(), percent);
        // At once, so that not even a hang leaves the scale to later tests.
        desktop.DeleteValue(kDpiValue);
        return false;
    }

    const testing::TestInfo& current = *testing::UnitTest::GetInstance()->current_test_info();
    desktop.WriteDword(kDpiValue, ::MulDiv(USER_DEFAULT_SCREEN_DPI, percent, 100));
    const win::UniqueHandle process = win::StartProcess(
        win::ModulePath(nullptr),
        win::Format(L"%s --gtest_filter=%s.%s", kRerunFlag, win::Widen(current.test_suite_name()),
                    win::Widen(current.name())));
    DWORD exitCode = EXIT_FAILURE;
    if (process && WaitFor([&] { return win::WaitFor(process, 0); }, std::chrono::seconds(100))) {
        ::GetExitCodeProcess(process.get(), &exitCode);
    }
    desktop.DeleteValue(kDpiValue);
    EXPECT_EQ(exitCode, 0u) << "The case failed at " << percent << " %";
    return true;
}

}  // namespace test
