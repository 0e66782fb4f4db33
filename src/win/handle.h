// Owner types for the handles that Windows gives out.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace win {
namespace detail {

template <auto Close>
struct Closer {
    template <class Handle>
    void operator()(Handle handle) const noexcept {
        Close(handle);
    }
};

}  // namespace detail

// Owns a handle whose empty value is null.
template <class Handle, auto Close>
using Unique = std::unique_ptr<std::remove_pointer_t<Handle>, detail::Closer<Close>>;

using UniqueHandle = Unique<HANDLE, ::CloseHandle>;
using UniqueModule = Unique<HMODULE, ::FreeLibrary>;
using UniqueKey = Unique<HKEY, ::RegCloseKey>;
using UniqueFont = Unique<HFONT, ::DeleteObject>;
using UniqueBrush = Unique<HBRUSH, ::DeleteObject>;
using UniqueBitmap = Unique<HBITMAP, ::DeleteObject>;
using UniqueMemoryDc = Unique<HDC, ::DeleteDC>;
// What the system hands out from the local heap, such as converted security texts.
template <class Pointer>
using UniqueLocal = Unique<Pointer, ::LocalFree>;

// For the functions that fail with INVALID_HANDLE_VALUE rather than null.
template <class Owner = UniqueHandle>
Owner AdoptHandle(HANDLE handle) {
    return Owner(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// The device context of a window's client area, or of the screen.
class WindowDc {
public:
    explicit WindowDc(HWND window = nullptr) : window_(window), dc_(::GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() { ::ReleaseDC(window_, dc_); }

    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// The device context of one WM_PAINT.
class PaintDc {
public:
    explicit PaintDc(HWND window) : window_(window) { ::BeginPaint(window, &paint_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    ~PaintDc() { ::EndPaint(window_, &paint_); }

    HDC Get() const { return paint_.hdc; }
    const RECT& Area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
};

// Keeps a GDI object selected for one scope.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() { ::SelectObject(dc_, previous_); }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace win
