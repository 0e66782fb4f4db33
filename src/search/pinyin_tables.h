#pragma once

#include <string>
#include <string_view>

// Lookups in the constant pinyin tables. Readings are toneless, in upper case, with ü written as V
// (but LUE and NUE). Each lookup gives an empty text where its table has nothing.
namespace kitbay {

// The one reading kept for the GBK character of these two bytes.
std::wstring_view SyllableOf(unsigned char lead, unsigned char trail);

// The readings of a character that has several, in alphabetical order and separated by blanks.
std::wstring_view PolyphoneReadingsOf(wchar_t character);

// The decimal value of the number form (①, Ⅻ and the like) with this trail byte in GBK row 0xA2.
std::wstring NumberSymbolOf(unsigned char trail);

}  // namespace kitbay
