/*
 * Lays out marked text as pieces, each a stretch of one run on one line with its rectangle. The
 * constructor does the whole layout: it measures the characters, cuts them into lines, places
 * these from the top and last shifts them for the vertical alignment. Painting and hit testing
 * then only read the pieces. Glyphs and pieces name their run by index, so runs_ and fonts_ must
 * keep the same order.
 */
#include "text_block.h"

#include <algorithm>
#include <climits>

#include "canvas.h"

namespace tovi {
namespace {

constexpr std::wstring_view kEllipsis = L"...";
constexpr std::wstring_view kNeverFirst = L"，。、；：！？）》”’…,.;:!?)%";
constexpr std::wstring_view kNeverLast = L"（《“‘(";
// From here on, ideographs among others, a line may break without a space.
constexpr wchar_t kFirstIdeographic = 0x2E80;

bool CanBreakBetween(wchar_t before, wchar_t after) {
    // No break comes before a space, so "ab cd" can only part in front of the "c" and the space
    // stays on the upper line. A surrogate pair is not split either.
    if (IS_LOW_SURROGATE(after) || after == L' ' || kNeverFirst.find(after) != kNeverFirst.npos ||
        kNeverLast.find(before) != kNeverLast.npos) {
        return false;
    }
    return before == L' ' || before >= kFirstIdeographic || after >= kFirstIdeographic;
}

// What does not fit starts at the beginning, so that at least its start can be read.
int OffsetFor(Align align, int spare) {
    return align == Align::Start ? 0 : std::max(0, align == Align::Center ? spare / 2 : spare);
}

}  // namespace

TextBlock::TextBlock(std::wstring_view text, const FontRequest& font, const TextFormat& format)
    : runs_(ParseRichText(text, font)) {
    for (const TextRun& run : runs_) {
        // Only a pointer is kept, so the font has to outlive this block.
        fonts_.push_back(&Font::For(run.font));
    }
    const Line glyphs = Measure(format.wrap);
    for (std::span<const Glyph> rest = glyphs; !rest.empty();) {
        // At least 1 while glyphs remain, without which the loop would not end.
        const size_t length = format.wrap ? FirstLineLength(rest, format.room.cx) : rest.size();
        // Taken before the trimming below, so a line holding only a line break still has its
        // font's height.
        const auto [ascent, descent] = AscentAndDescent(rest.first(length));
        const int top = extent_.cy == 0 ? 0 : extent_.cy + format.lineSpacing;
        extent_.cy = top + ascent + descent;

        Line line(rest.begin(), rest.begin() + length);
        rest = rest.subspan(length);
        // Trailing spaces and the line break would otherwise shift centred text and bring on a
        // needless ellipsis.
        while (format.wrap && !line.empty() && line.back().character <= L' ') {
            line.pop_back();
        }
        // The last row of a font's cell is blank, so a line that lacks only that still fits.
        const int nextBottom = extent_.cy + format.lineSpacing + ascent + descent - 1;
        // Guesses that the next line is as tall as this one. With lines of 16 and no spacing, a
        // room of 47 takes three lines and one of 46 only two. The first line is placed however
        // small the room.
        const bool lastToFit = !rest.empty() && nextBottom > format.room.cy;
        if (format.ellipsis && !line.empty() && (lastToFit || WidthOf(line) > format.room.cx)) {
            EndInEllipsis(line, format.room.cx);
        }
        Place(line, top, format);
        if (lastToFit) {
            break;
        }
    }
    const int spare = format.room.cy - extent_.cy;
    // Centred text that is too tall sticks out evenly at both ends: a spare of -4 gives a top of
    // -2, where OffsetFor would give 0.
    const int top =
        format.verticalAlign == Align::Center ? spare / 2 : OffsetFor(format.verticalAlign, spare);
    for (Piece& piece : pieces_) {
        piece.rect = win::Offset(piece.rect, 0, top);
    }
}

int TextBlock::WidthOf(std::span<const Glyph> glyphs) {
    int width = 0;
    for (const Glyph& glyph : glyphs) {
        width += glyph.width;
    }
    return width;
}

// With glyphs 10 wide and a room of 45, "ab cd" is cut after 3, behind the space, and "abcde",
// which has no place to break, after 4.
size_t TextBlock::FirstLineLength(std::span<const Glyph> glyphs, int room) {
    size_t lastBreak = 0;
    int width = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const wchar_t character = glyphs[i].character;
        if (character == L'\n') {
            return i + 1;
        }
        if (i > 0 && CanBreakBetween(glyphs[i - 1].character, character)) {
            lastBreak = i;
        }
        width += glyphs[i].width;
        // The first glyph is taken even if too wide. Spaces may hang over the edge, as they are
        // trimmed later, and a low surrogate stays with its other half.
        if (i > 0 && width > room && character != L' ' && !IS_LOW_SURROGATE(character)) {
            return lastBreak > 0 ? lastBreak : i;
        }
    }
    return glyphs.size();
}

TextBlock::Line TextBlock::Measure(bool keepLineBreaks) const {
    Line glyphs;
    for (size_t run = 0; run < runs_.size(); ++run) {
        std::wstring text = runs_[run].text;
        // Removed first, so that "\r\n" counts as one break. Other control characters become
        // spaces, as do line breaks in text that does not wrap.
        std::erase(text, L'\r');
        std::ranges::replace_if(
            text, [&](wchar_t c) { return c < L' ' && !(c == L'\n' && keepLineBreaks); }, L' ');
        const std::vector<int> widths = fonts_[run]->Advances(text);
        for (size_t i = 0; i < text.size(); ++i) {
            glyphs.push_back({text[i], widths[i], run});
        }
    }
    return glyphs;
}

// Needs a line that is not empty, whose last glyph gives the dots their font. Six glyphs of 10 and
// dots of 4 make 72; in a room of 50 three glyphs go, leaving 42. The dots stay even where they do
// not fit themselves.
void TextBlock::EndInEllipsis(Line& line, int room) const {
    const size_t run = line.back().run;
    const int dot = fonts_[run]->Advances(kEllipsis).front();
    int width = WidthOf(line) + dot * static_cast<int>(kEllipsis.size());
    while (!line.empty() && (width > room || IS_HIGH_SURROGATE(line.back().character))) {
        width -= line.back().width;
        line.pop_back();
    }
    line.insert(line.end(), kEllipsis.size(), {kEllipsis.front(), dot, run});
}

std::pair<int, int> TextBlock::AscentAndDescent(std::span<const Glyph> line) const {
    int ascent = 0;
    int descent = 0;
    for (const Glyph& glyph : line) {
        ascent = std::max(ascent, fonts_[glyph.run]->Ascent());
        descent = std::max(descent, fonts_[glyph.run]->Descent());
    }
    return {ascent, descent};
}

void TextBlock::Place(const Line& line, int top, const TextFormat& format) {
    const int width = WidthOf(line);
    // Fonts of different sizes share one baseline: beside an ascent of 20, a piece with an ascent
    // of 12 starts 8 lower.
    const int baseline = top + AscentAndDescent(line).first;
    int x = OffsetFor(format.align, format.room.cx - width);
    for (size_t i = 0; i < line.size(); ++i) {
        const Glyph& glyph = line[i];
        if (i == 0 || glyph.run != line[i - 1].run) {
            const Font& font = *fonts_[glyph.run];
            pieces_.push_back(
                {{}, glyph.run, {x, baseline - font.Ascent(), x, baseline + font.Descent()}});
        }
        x += glyph.width;
        pieces_.back().text += glyph.character;
        pieces_.back().rect.right = x;
    }
    extent_.cx = std::max<LONG>(extent_.cx, width);
}

int TextBlock::Left() const {
    LONG left = pieces_.empty() ? 0 : LONG_MAX;
    for (const Piece& piece : pieces_) {
        left = std::min(left, piece.rect.left);
    }
    return left;
}

// The point is relative to the block, without the origin that Paint adds. The result points into
// this block and lasts no longer than it.
const TextRun* TextBlock::RunAt(POINT point) const {
    const auto found = std::ranges::find_if(
        pieces_, [&](const Piece& piece) { return win::Contains(piece.rect, point); });
    return found == pieces_.end() ? nullptr : &runs_[found->run];
}

void TextBlock::Paint(Canvas& canvas, POINT origin, Argb color, int hotLink) const {
    for (const Piece& piece : pieces_) {
        const TextRun& run = runs_[piece.run];
        // 0 stands for no link, and plain runs carry it too. A link broken over several lines
        // lights up as a whole, since its pieces share the id.
        const bool hot = hotLink != 0 && run.messageId == hotLink && run.hoverColor;
        canvas.Write(piece.text, {origin.x + piece.rect.left, origin.y + piece.rect.top},
                     fonts_[piece.run]->Handle(),
                     hot ? *run.hoverColor : run.color.value_or(color));
    }
}

}  // namespace tovi
