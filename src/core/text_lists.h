// The two ways in which catalogue files pack a list into one text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kitbay {

// The pieces between delimiters; an empty one is left out. A text of more than 2048 characters has
// no pieces.
std::vector<std::wstring> SplitString(std::wstring_view text, wchar_t delimiter);

// The pieces that each end in the separator: what follows the last separator is not one.
std::vector<std::wstring> SplitBySeparator(std::wstring_view text, std::wstring_view separator);

}  // namespace kitbay
