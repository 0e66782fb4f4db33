// Text with marks such as "[.]color=rgb(51,51,51);fsize=14[/.]".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap.h"
#include "font.h"

namespace tovi {

// A stretch of text in one format.
struct TextRun {
    std::wstring text;
    FontRequest font;
    std::optional<Argb> color;
    std::optional<Argb> hoverColor;
    bool hand = false;
    int messageId = 0;  // Not 0 for a link.
};

// Each mark starts afresh from `font`. What cannot be understood in a mark is passed over.
std::vector<TextRun> ParseRichText(std::wstring_view text, const FontRequest& font);

}  // namespace tovi
