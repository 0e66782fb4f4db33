#pragma once

#include <string_view>
#include <vector>

#include "bitmap.h"
#include "geometry.h"
#include "win/handle.h"
#include "win/scope.h"

namespace tovi {

// A window's back buffer. Nothing is drawn outside the current clip.
class Canvas {
public:
    // Starts painting `area` of a window of that size. False when Windows has no bitmap for it.
    bool Begin(SIZE size, const RECT& area);
    void CopyTo(HDC target, const RECT& area) const;

    const RECT& Clip() const { return clip_; }
    win::ScopedValue<RECT> ClipTo(const RECT& rect) { return {clip_, Intersection(clip_, rect)}; }

    void Fill(const RECT& rect, Argb color);
    void FillRounded(const RECT& rect, int radius, Argb color);
    // A line along the inside of the rectangle.
    void FrameRounded(const RECT& rect, int radius, int thickness, Argb color);
    void Draw(const Bitmap& bitmap, POINT at);
    void Write(std::wstring_view text, POINT at, HFONT font, Argb color);

    // Lets the clip's present pixels shine through what `paint` draws. GDI text has no alpha, so
    // this mixes the pictures before and after.
    template <class Paint>
    void WithOpacity(int opacity, Paint&& paint) {
        if (opacity >= 255) {
            paint();
        } else if (opacity > 0 && !IsEmpty(clip_)) {
            const std::vector<Argb> before = CopyClip();
            paint();
            MixClip(before, opacity);
        }
    }

private:
    Argb* Row(int y) const { return pixels_ + y * size_.cx; }
    void PaintCorners(const RECT& rect, int radius, int innerRadius, Argb color);
    std::vector<Argb> CopyClip() const;
    void MixClip(const std::vector<Argb>& before, int opacity);

    win::UniqueBitmap bitmap_;
    win::UniqueMemoryDc dc_;  // Declared later: a selected bitmap cannot be deleted.
    Argb* pixels_ = nullptr;
    SIZE size_{};
    RECT clip_{};
};

}  // namespace tovi
