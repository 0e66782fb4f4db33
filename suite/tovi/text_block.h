#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "look.h"
#include "rich_text.h"

namespace tovi {

struct TextFormat {
    SIZE room{};
    Align align = Align::Start;
    Align verticalAlign = Align::Center;
    bool wrap = false;
    bool ellipsis = true;
    int lineSpacing = 0;
};

// Rich text, broken into lines and placed in its room. Positions start at the room's corner.
class TextBlock {
public:
    TextBlock(std::wstring_view text, const FontRequest& font, const TextFormat& format);

    SIZE Extent() const { return extent_; }
    // Where the leftmost line starts.
    int Left() const;
    const TextRun* RunAt(POINT point) const;
    // `hotLink` is the message id of the link under the cursor, or 0.
    void Paint(Canvas& canvas, POINT origin, Argb color, int hotLink) const;

private:
    struct Glyph {
        wchar_t character;
        int width;
        size_t run;
    };
    using Line = std::vector<Glyph>;

    // The part of a run that lies on one line.
    struct Piece {
        std::wstring text;
        size_t run;
        RECT rect;
    };

    static int WidthOf(std::span<const Glyph> glyphs);
    static size_t FirstLineLength(std::span<const Glyph> glyphs, int room);
    Line Measure(bool keepLineBreaks) const;
    void EndInEllipsis(Line& line, int room) const;
    std::pair<int, int> AscentAndDescent(std::span<const Glyph> line) const;
    void Place(const Line& line, int top, const TextFormat& format);

    std::vector<TextRun> runs_;
    std::vector<const Font*> fonts_;  // By run.
    std::vector<Piece> pieces_;
    SIZE extent_{};
};

}  // namespace tovi
