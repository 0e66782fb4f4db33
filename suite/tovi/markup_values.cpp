/*
 * Turns short attribute texts into numbers, colours, flags and edges. The Parse functions answer
 * malformed text with an empty optional; the Require functions build on them and throw through
 * Reject instead. Scaling for the display comes last, after the range check, so the limit applies
 * to the number as written.
 */
#include "markup_values.h"

#include <algorithm>
#include <cwchar>

#include "com_object.h"
#include "display.h"
#include "win/strings.h"

namespace tovi {
namespace {

// Keeps sums of lengths far from overflowing.
constexpr int kMaxNumber = 1'000'000;

// The number must reach to the end of the text, so "12px" fails. The copy supplies the terminator
// that wcstoll needs and a view may lack.
std::optional<long long> ParseWhole(std::wstring_view text, int base) {
    const std::wstring digits(text);
    wchar_t* end = nullptr;
    const long long value = std::wcstoll(digits.c_str(), &end, base);
    return digits.empty() || *end ? std::nullopt : std::optional(value);
}

std::optional<Argb> ParseChannels(std::wstring_view text) {
    const auto channels = Split(text, L',');
    Argb color = 0xFF;
    for (const std::wstring_view channel : channels) {
        // The opaque alpha moves up by one byte per channel: "255,0,16" gives 0xFF, 0xFFFF,
        // 0xFFFF00 and then 0xFFFF0010. An unreadable channel counts as 0 and 300 becomes 255, but
        // a wrong number of channels fails the whole colour.
        color = color << 8 | std::clamp(ParseNumber(channel).value_or(0), 0, 255);
    }
    return channels.size() == 3 ? std::optional(color) : std::nullopt;
}

}  // namespace

std::vector<std::wstring_view> Split(std::wstring_view text, wchar_t separator) {
    std::vector<std::wstring_view> parts;
    // The comparison includes the end, so an empty text yields one empty part and "1,2," yields
    // three. The parts are views into the text and must not outlive it.
    for (size_t begin = 0; begin <= text.size();) {
        const size_t end = std::min(text.find(separator, begin), text.size());
        parts.push_back(win::Trim(text.substr(begin, end - begin)));
        begin = end + 1;
    }
    return parts;
}

std::optional<int> ParseNumber(std::wstring_view text) {
    // A sign before "0x" selects base 10, where the "x" then makes the parse fail. Digits beyond
    // the range of long long come back as its limit and fall to the check below.
    const auto value = ParseWhole(text, text.starts_with(L"0x") ? 16 : 10);
    if (!value || *value < -kMaxNumber || *value > kMaxNumber) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<Argb> ParseColor(std::wstring_view text) {
    if (text == L"none") {
        return 0;
    }
    if (text.starts_with(L"rgb(") && text.ends_with(L')')) {
        return ParseChannels(text.substr(4, text.size() - 5));
    }
    if (text.starts_with(L'#') && (text.size() == 7 || text.size() == 9)) {
        if (const auto value = ParseWhole(text.substr(1), 16)) {
            // Six digits become opaque, as "#102030" gives 0xFF102030; eight digits bring their
            // own alpha.
            return static_cast<Argb>(*value) | (text.size() == 7 ? 0xFF000000 : 0);
        }
    }
    return std::nullopt;
}

int RequireNumber(std::wstring_view text) {
    const auto number = ParseNumber(text);
    if (!number) {
        Reject(L"number", text);
    }
    return *number;
}

bool RequireFlag(std::wstring_view text) {
    if (text != L"true" && text != L"false") {
        Reject(L"flag", text);
    }
    return text == L"true";
}

int RequireLength(std::wstring_view text) {
    return Scale(RequireNumber(text));
}

std::vector<int> RequireNumbers(std::wstring_view text, size_t count) {
    std::vector<int> numbers;
    std::ranges::transform(Split(text, L','), std::back_inserter(numbers), RequireNumber);
    if (numbers.size() != count) {
        Reject(L"list of numbers", text);
    }
    return numbers;
}

RECT RequireEdges(std::wstring_view text) {
    const std::vector<int> edges = RequireNumbers(text, 4);
    return {Scale(edges[0]), Scale(edges[1]), Scale(edges[2]), Scale(edges[3])};
}

void Reject(std::wstring_view what, std::wstring_view value) {
    throw MarkupError{win::Format(L"Tovi: bad %s \"%s\"\n", what, value)};
}

}  // namespace tovi
