#include "win/strings.h"

#include <algorithm>
#include <cwctype>

namespace win {
namespace {

wchar_t Upper(wchar_t c) {
    if (c < 0x80) {
        return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    }
    ::CharUpperBuffW(&c, 1);
    return c;
}

bool SameLetter(wchar_t a, wchar_t b) {
    return a == b || Upper(a) == Upper(b);
}

}  // namespace

std::wstring_view TextOfField(std::span<const wchar_t> field) {
    const std::wstring_view whole(field.data(), field.size());
    return whole.substr(0, whole.find(L'\0'));
}

bool CopyToBuffer(std::wstring_view text, std::span<wchar_t> buffer) {
    if (text.size() >= buffer.size()) {
        return false;
    }
    *std::ranges::copy(text, buffer.begin()).out = L'\0';
    return true;
}

std::wstring ToUpper(std::wstring_view text) {
    std::wstring result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    return std::ranges::equal(a, b, SameLetter);
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

size_t FindNoCase(std::wstring_view text, std::wstring_view wanted, size_t from) {
    return ToUpper(text).find(ToUpper(wanted), from);
}

std::wstring ToLowerAscii(std::wstring_view text) {
    std::wstring result(text);
    for (wchar_t& c : result) {
        if (c >= L'A' && c <= L'Z') {
            c = static_cast<wchar_t>(c - L'A' + L'a');
        }
    }
    return result;
}

std::wstring_view TrimLeft(std::wstring_view text) {
    while (!text.empty() && std::iswspace(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::wstring_view TrimRight(std::wstring_view text) {
    while (!text.empty() && std::iswspace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::wstring_view Trim(std::wstring_view text) {
    return TrimLeft(TrimRight(text));
}

std::wstring ReplaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to) {
    std::wstring result;
    for (size_t at = 0; !from.empty() && (at = text.find(from)) != text.npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::wstring FormatValues(std::wstring_view pattern, std::initializer_list<std::wstring> values) {
    std::wstring result;
    const auto* value = values.begin();
    while (!pattern.empty()) {
        const std::wstring_view mark = pattern.substr(0, 2);
        if (mark == L"%%") {
            result += L'%';
            pattern.remove_prefix(2);
        } else if ((mark == L"%s" || mark == L"%d") && value != values.end()) {
            result += *value++;
            pattern.remove_prefix(2);
        } else {
            result += pattern.front();
            pattern.remove_prefix(1);
        }
    }
    return result;
}

std::wstring Widen(std::string_view text, UINT codePage) {
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring result(length, L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), size, result.data(), length);
    return result;
}

std::string Narrow(std::wstring_view text, UINT codePage) {
    const int length = static_cast<int>(text.size());
    const int size =
        ::WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string result(size, '\0');
    ::WideCharToMultiByte(codePage, 0, text.data(), length, result.data(), size, nullptr, nullptr);
    return result;
}

}  // namespace win
