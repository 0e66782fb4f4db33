#include "canvas.h"

#include <map>

#include "win/immortal.h"

namespace tovi {
namespace {

constexpr Argb kOpaque = 0xFF000000;
// A corner costs the square of its radius.
constexpr int kMaxRadius = 256;

// `share` is the part of `over`, from 0 to 255. Two channels are worked at a time.
Argb Mix(Argb under, Argb over, Argb share) {
    share += share != 0;
    const auto mixPair = [&](int shift) {
        return (over >> shift & 0x00FF00FF) * share + (under >> shift & 0x00FF00FF) * (256 - share);
    };
    return (mixPair(0) >> 8 & 0x00FF00FF) | (mixPair(8) & 0xFF00FF00);
}

// How much of each pixel of a top left corner lies between two circles, from 0 to 255.
const std::vector<BYTE>& CornerCoverage(int radius, int innerRadius) {
    constexpr int kSamples = 8;
    static win::Immortal<std::map<std::pair<int, int>, std::vector<BYTE>>> cache;
    std::vector<BYTE>& coverage = (*cache)[{radius, innerRadius}];
    const auto square = [](int value) { return value * value; };
    for (int pixel = static_cast<int>(coverage.size()); pixel < radius * radius; ++pixel) {
        int inside = 0;
        for (int sample = 0; sample < square(kSamples); ++sample) {
            // In halves of a sample, so that its centre is a whole number.
            const int x = 2 * ((radius - pixel % radius) * kSamples - sample % kSamples) - 1;
            const int y = 2 * ((radius - pixel / radius) * kSamples - sample / kSamples) - 1;
            const int distance = square(x) + square(y);
            inside += distance <= square(2 * kSamples * radius) &&
                      distance > square(2 * kSamples * innerRadius);
        }
        coverage.push_back(static_cast<BYTE>(inside * 255 / square(kSamples)));
    }
    return coverage;
}

int FittedRadius(const RECT& rect, int radius) {
    return std::max(0, std::min({radius, kMaxRadius, Width(rect) / 2, Height(rect) / 2}));
}

}  // namespace

bool Canvas::Begin(SIZE size, const RECT& area) {
    if (!bitmap_ || size.cx > size_.cx || size.cy > size_.cy) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = size.cx;
        info.bmiHeader.biHeight = -size.cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        dc_.reset(::CreateCompatibleDC(nullptr));
        bitmap_.reset(dc_ ? ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)
                          : nullptr);
        if (!bitmap_) {
            return false;
        }
        ::SelectObject(dc_.get(), bitmap_.get());
        ::SetBkMode(dc_.get(), TRANSPARENT);
        pixels_ = static_cast<Argb*>(bits);
        size_ = size;
    }
    clip_ = Intersection(area, {0, 0, size.cx, size.cy});
    return true;
}

void Canvas::CopyTo(HDC target, const RECT& area) const {
    ::BitBlt(target, area.left, area.top, Width(area), Height(area), dc_.get(), area.left, area.top,
             SRCCOPY);
    ::GdiFlush();
}

void Canvas::Fill(const RECT& rect, Argb color) {
    const RECT area = Intersection(rect, clip_);
    const Argb alpha = color >> 24;
    if (IsEmpty(area) || alpha == 0) {
        return;
    }
    for (int y = area.top; y < area.bottom; ++y) {
        Argb* const row = Row(y) + area.left;
        if (alpha == 255) {
            std::fill_n(row, Width(area), color);
        } else {
            std::transform(row, row + Width(area), row,
                           [&](Argb under) { return Mix(under, color, alpha); });
        }
    }
}

void Canvas::FillRounded(const RECT& rect, int radius, Argb color) {
    const int r = FittedRadius(rect, radius);
    Fill({rect.left + r, rect.top, rect.right - r, rect.top + r}, color);
    Fill({rect.left, rect.top + r, rect.right, rect.bottom - r}, color);
    Fill({rect.left + r, rect.bottom - r, rect.right - r, rect.bottom}, color);
    PaintCorners(rect, r, 0, color);
}

void Canvas::FrameRounded(const RECT& rect, int radius, int thickness, Argb color) {
    if (thickness <= 0) {
        return;
    }
    const int r = FittedRadius(rect, radius);
    const int side = std::max(r, thickness);
    Fill({rect.left + r, rect.top, rect.right - r, rect.top + thickness}, color);
    Fill({rect.left + r, rect.bottom - thickness, rect.right - r, rect.bottom}, color);
    Fill({rect.left, rect.top + side, rect.left + thickness, rect.bottom - side}, color);
    Fill({rect.right - thickness, rect.top + side, rect.right, rect.bottom - side}, color);
    PaintCorners(rect, r, std::max(0, r - thickness), color);
}

void Canvas::PaintCorners(const RECT& rect, int radius, int innerRadius, Argb color) {
    if (radius == 0 || color >> 24 == 0) {
        return;
    }
    const BYTE* coverage = CornerCoverage(radius, innerRadius).data();
    for (int down = 0; down < radius; ++down) {
        for (int across = 0; across < radius; ++across) {
            const Argb share = *coverage++ * (color >> 24) / 255;
            for (const LONG y : {rect.top + down, rect.bottom - 1 - down}) {
                for (const LONG x : {rect.left + across, rect.right - 1 - across}) {
                    if (win::Contains(clip_, {x, y})) {
                        Row(y)[x] = Mix(Row(y)[x], color, share);
                    }
                }
            }
        }
    }
}

void Canvas::Draw(const Bitmap& bitmap, POINT at) {
    const RECT area = Intersection(win::RectAt(at.x, at.y, bitmap.width, bitmap.height), clip_);
    if (IsEmpty(area)) {
        return;
    }
    for (int y = area.top; y < area.bottom; ++y) {
        const Argb* in = bitmap.pixels.data() + (y - at.y) * bitmap.width + (area.left - at.x);
        for (Argb *out = Row(y) + area.left, *end = out + Width(area); out != end; ++out, ++in) {
            if (*in >= kOpaque) {
                *out = *in;
            } else if (*in != 0) {
                *out = *in + Mix(*out, 0, *in >> 24);
            }
        }
    }
}

void Canvas::Write(std::wstring_view text, POINT at, HFONT font, Argb color) {
    if (IsEmpty(clip_)) {
        return;
    }
    WithOpacity(static_cast<int>(color >> 24), [&] {
        ::SelectObject(dc_.get(), font);
        ::SetTextColor(dc_.get(), RGB(color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF));
        ::ExtTextOutW(dc_.get(), at.x, at.y, ETO_CLIPPED, &clip_, text.data(), text.size(),
                      nullptr);
        // GDI batches its calls, and we touch the same pixels ourselves.
        ::GdiFlush();
    });
}

std::vector<Argb> Canvas::CopyClip() const {
    std::vector<Argb> copy;
    for (int y = clip_.top; y < clip_.bottom; ++y) {
        copy.insert(copy.end(), Row(y) + clip_.left, Row(y) + clip_.right);
    }
    return copy;
}

void Canvas::MixClip(const std::vector<Argb>& before, int opacity) {
    const Argb* under = before.data();
    for (int y = clip_.top; y < clip_.bottom; ++y) {
        for (int x = clip_.left; x < clip_.right; ++x) {
            Row(y)[x] = Mix(*under++, Row(y)[x], opacity);
        }
    }
}

}  // namespace tovi
