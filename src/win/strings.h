// Comparing, trimming and converting UTF-16 text.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace win {

// Empty for a null pointer.
inline std::wstring_view ViewOf(const wchar_t* text) {
    return text ? std::wstring_view(text) : std::wstring_view();
}

// The text of a fixed field, which may lack its terminator.
std::wstring_view TextOfField(std::span<const wchar_t> field);

// Copies the text with its terminator. False, and nothing written, when it does not fit.
bool CopyToBuffer(std::wstring_view text, std::span<wchar_t> buffer);

// Case is ignored code unit by code unit, whatever the user's language.
std::wstring ToUpper(std::wstring_view text);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix);
size_t FindNoCase(std::wstring_view text, std::wstring_view wanted, size_t from = 0);

// Changes only the letters A to Z.
std::wstring ToLowerAscii(std::wstring_view text);

std::wstring_view TrimLeft(std::wstring_view text);
std::wstring_view TrimRight(std::wstring_view text);
std::wstring_view Trim(std::wstring_view text);

std::wstring ReplaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to);

// Puts the values in place of the pattern's "%s" and "%d", in order, and turns "%%" into "%".
// Unlike printf it is safe with any pattern: what it has no value for stays as it is.
std::wstring FormatValues(std::wstring_view pattern, std::initializer_list<std::wstring> values);

namespace detail {

inline std::wstring TextOf(std::wstring_view text) {
    return std::wstring(text);
}
inline std::wstring TextOf(long long number) {
    return std::to_wstring(number);
}

}  // namespace detail

template <class... Values>
std::wstring Format(std::wstring_view pattern, const Values&... values) {
    return FormatValues(pattern, {detail::TextOf(values)...});
}

std::wstring Widen(std::string_view text, UINT codePage = CP_UTF8);
std::string Narrow(std::wstring_view text, UINT codePage = CP_UTF8);

}  // namespace win
