#pragma once

#include <algorithm>

#include "win/rect.h"

namespace tovi {

using win::Height;
using win::Width;

constexpr bool IsEmpty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

constexpr RECT Intersection(const RECT& a, const RECT& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

constexpr RECT Inset(const RECT& rect, const RECT& by) {
    return {rect.left + by.left, rect.top + by.top, rect.right - by.right, rect.bottom - by.bottom};
}

constexpr SIZE SizeOf(const RECT& rect) {
    return {Width(rect), Height(rect)};
}

constexpr RECT CenteredIn(const RECT& rect, SIZE size) {
    return win::RectAt(rect.left + (Width(rect) - size.cx) / 2,
                       rect.top + (Height(rect) - size.cy) / 2, size.cx, size.cy);
}

}  // namespace tovi
