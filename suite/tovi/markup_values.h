// The small value formats of layouts and rich text.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "bitmap.h"

namespace tovi {

// The parts, trimmed.
std::vector<std::wstring_view> Split(std::wstring_view text, wchar_t separator);
// Decimal, or hexadecimal after "0x".
std::optional<int> ParseNumber(std::wstring_view text);
// "#RRGGBB", "#AARRGGBB", "rgb(r,g,b)" or "none".
std::optional<Argb> ParseColor(std::wstring_view text);

// These throw MarkupError. Lengths come back scaled for the display.
int RequireNumber(std::wstring_view text);
bool RequireFlag(std::wstring_view text);
int RequireLength(std::wstring_view text);
std::vector<int> RequireNumbers(std::wstring_view text, size_t count);
RECT RequireEdges(std::wstring_view text);
[[noreturn]] void Reject(std::wstring_view what, std::wstring_view value);

}  // namespace tovi
