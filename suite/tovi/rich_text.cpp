/*
 * Cuts marked text into runs. Each pass of the loop takes the text up to the next mark, formats it
 * by the mark before it and keeps the new mark's settings for the pass after.
 */
#include "rich_text.h"

#include "display.h"
#include "markup_values.h"

namespace tovi {
namespace {

constexpr std::wstring_view kMarkStart = L"[.]";
constexpr std::wstring_view kMarkEnd = L"[/.]";

void ApplySetting(TextRun& run, std::wstring_view key, std::wstring_view value) {
    if (key == L"color") {
        run.color = ParseColor(value);
    } else if (key == L"hovercolor") {
        run.hoverColor = ParseColor(value);
    } else if (key == L"font") {
        run.font.faces = value;
    } else if (key == L"fsize") {
        run.font.pixels = Scale(ParseNumber(value).value_or(0));
    } else if (key == L"bold") {
        run.font.bold = value == L"true";
    } else if (key == L"underline") {
        run.font.underline = value == L"true";
    } else if (key == L"hand") {
        run.hand = value == L"true";
    } else if (key == L"msgid") {
        run.messageId = ParseNumber(value).value_or(0);
    }
}

}  // namespace

std::vector<TextRun> ParseRichText(std::wstring_view text, const FontRequest& font) {
    std::vector<TextRun> runs;
    std::wstring_view settings;
    while (!text.empty()) {
        const size_t start = text.find(kMarkStart);
        // When there is no start, the search begins at npos and finds no end either, so an absent
        // mark and an unclosed one both leave the rest as plain text.
        const size_t end = text.find(kMarkEnd, start);
        TextRun run;
        run.text = end == text.npos ? text : text.substr(0, start);
        run.font = font;
        for (const std::wstring_view setting : Split(settings, L';')) {
            if (const auto pair = Split(setting, L'='); pair.size() == 2) {
                ApplySetting(run, pair[0], pair[1]);
            }
        }
        // Text that opens with a mark, or has two in a row, would otherwise give empty runs.
        if (!run.text.empty()) {
            runs.push_back(std::move(run));
        }
        if (end == text.npos) {
            break;
        }
        // Only the view `text` moves on below, so `settings` still points into the caller's
        // characters.
        settings = text.substr(start + kMarkStart.size(), end - start - kMarkStart.size());
        text.remove_prefix(end + kMarkEnd.size());
    }
    return runs;
}

}  // namespace tovi
