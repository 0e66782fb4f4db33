// The two ways in which catalogue files pack a list into one text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kitbay {

// The pieces between delimiters, as catalogue files list them: leading delimiters are skipped and
// a doubled one ends the list. A text of more than 2048 characters has no pieces.
std::vector<std::wstring> SplitString(std::wstring_view text, wchar_t delimiter);
// The same, but an empty piece is only left out. A condition must lose none of its alternatives.
std::vector<std::wstring> SplitSkippingEmpty(std::wstring_view text, wchar_t delimiter);

// The pieces that each end in the separator: what follows the last separator is not one.
std::vector<std::wstring> SplitBySeparator(std::wstring_view text, std::wstring_view separator);

}  // namespace kitbay
