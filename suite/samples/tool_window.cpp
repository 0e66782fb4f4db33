#include "tool_window.h"

#include <ole2.h>
// GDI+ relies on the COM declarations above.
#include <gdiplus.h>

#include <utility>

#include "installation.h"
#include "win/handle.h"
#include "win/rect.h"
#include "win/scope.h"

namespace samples {
namespace {

struct TextLine {
    RECT rect;
    int fontHeight;
    COLORREF color;
};

constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr RECT kClient = win::RectAt(0, 0, 340, 200);
constexpr RECT kIcon = win::RectAt(138, 30, 64, 64);
constexpr TextLine kName{win::RectAt(20, 106, 300, 30), 20, RGB(0x33, 0x33, 0x33)};
constexpr TextLine kNote{win::RectAt(20, 142, 300, 22), 13, RGB(0x99, 0x99, 0x99)};

void PaintIcon(HDC dc, const std::wstring& path) {
    const Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
        return;
    }
    const win::ScopeExit shutDown([token] { Gdiplus::GdiplusShutdown(token); });
    Gdiplus::Image icon(path.c_str());
    Gdiplus::Graphics graphics(dc);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeBilinear);
    graphics.DrawImage(&icon,
                       Gdiplus::Rect(kIcon.left, kIcon.top, win::Width(kIcon), win::Height(kIcon)));
}

void PaintText(HDC dc, const TextLine& line, const std::wstring& text) {
    const win::UniqueFont font(::CreateFontW(
        -line.fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"微软雅黑"));
    const win::Selection selection(dc, font.get());
    RECT rect = line.rect;
    ::SetTextColor(dc, line.color);
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextW(dc, text.c_str(), -1, &rect,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

ToolWindow::ToolWindow(std::wstring iconPath) : iconPath_(std::move(iconPath)) {}

bool ToolWindow::Open(const std::wstring& title) {
    RECT frame = kClient;
    ::AdjustWindowRect(&frame, kStyle, FALSE);
    if (!Create({.className = kToolWindowClass,
                 .title = title.c_str(),
                 .style = kStyle,
                 .rect = frame})) {
        return false;
    }
    win::CenterWindow(Handle());
    ::ShowWindow(Handle(), SW_SHOWNORMAL);
    return true;
}

win::MessageResult ToolWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_PAINT) {
        Paint();
    } else if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        ::PostMessageW(Handle(), WM_CLOSE, 0, 0);
    } else if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
    } else {
        return std::nullopt;
    }
    return 0;
}

void ToolWindow::Paint() const {
    const win::PaintDc dc(Handle());
    PaintIcon(dc.Get(), iconPath_);
    PaintText(dc.Get(), kName, win::WindowText(Handle()));
    PaintText(dc.Get(), kNote, L"这是一个示例工具，已成功启动");
}

}  // namespace samples
