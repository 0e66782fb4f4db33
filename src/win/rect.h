// Rectangles as values.
#pragma once

#include <windows.h>

namespace win {

constexpr int Width(const RECT& rect) {
    return rect.right - rect.left;
}
constexpr int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

constexpr POINT Center(const RECT& rect) {
    return {rect.left + Width(rect) / 2, rect.top + Height(rect) / 2};
}

constexpr RECT RectAt(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

constexpr RECT Offset(const RECT& rect, int across, int down) {
    return RectAt(rect.left + across, rect.top + down, Width(rect), Height(rect));
}

constexpr RECT MovedTo(const RECT& rect, int left, int top) {
    return RectAt(left, top, Width(rect), Height(rect));
}

constexpr RECT WithWidth(const RECT& rect, int width) {
    return RectAt(rect.left, rect.top, width, Height(rect));
}

constexpr RECT WithHeight(const RECT& rect, int height) {
    return RectAt(rect.left, rect.top, Width(rect), height);
}

constexpr bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

}  // namespace win
