#include "page/commands/command_parser.h"

#include "page/commands/base64.h"
#include "win/strings.h"

namespace kitbay {
namespace {

constexpr size_t kNone = std::wstring_view::npos;

// The rule that says how long the value at the start of `rest` is.
using ValueLength = size_t (*)(std::wstring_view rest);

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

size_t PlainValueLength(std::wstring_view rest) {
    return rest.find(L'/');
}

// Base64 may end in something like "/g=", but no value ever follows its padding.
bool IsOptionWithValue(std::wstring_view afterSlash) {
    const size_t equals = afterSlash.find_first_of(L"=/");
    if (equals == kNone || afterSlash[equals] != L'=') {
        return false;
    }
    const size_t value = afterSlash.find_first_not_of(L'"', equals + 1);
    return value != kNone && std::wstring_view(L"=/ \t\r\n").find(afterSlash[value]) == kNone;
}

// A slash is a digit of Base64, so only the next option ends such a value.
size_t Base64ValueLength(std::wstring_view rest) {
    size_t slash = rest.find(L'/');
    while (slash != kNone && !(slash > 0 && IsBlank(rest[slash - 1])) &&
           !IsOptionWithValue(rest.substr(slash + 1))) {
        slash = rest.find(L'/', slash + 1);
    }
    return slash;
}

// An id ends at a blank or a quote, and may begin with a quote.
size_t IdValueLength(std::wstring_view rest) {
    return rest.find_first_of(L" \"", rest.starts_with(L'"') ? 1 : 0);
}

// A key without its slash must start a word, or "G=" would be found in "EXECARG=".
size_t FindKey(std::wstring_view source, std::wstring_view key) {
    size_t at = win::FindNoCase(source, key);
    while (!key.starts_with(L'/') && at != kNone && at > 0 && !IsBlank(source[at - 1])) {
        at = win::FindNoCase(source, key, at + 1);
    }
    return at;
}

// The part of `source` that is the key's value, as it is written.
std::wstring_view FindValue(std::wstring_view source, std::wstring_view key, ValueLength length) {
    const size_t at = FindKey(source, key);
    const std::wstring_view rest = source.substr(at == kNone ? source.size() : at + key.size());
    return rest.substr(0, length(rest));
}

std::wstring Unquote(std::wstring_view value) {
    return std::wstring(win::Trim(win::ReplaceAll(value, L"\"", L" ")));
}

std::wstring_view FindValueWithOrWithoutSlash(std::wstring_view source, std::wstring_view key,
                                              ValueLength length) {
    const std::wstring_view value = FindValue(source, key, length);
    return Unquote(value).empty() ? FindValue(source, key.substr(1), length) : value;
}

std::wstring ExtractValue(std::wstring_view source, std::wstring_view key) {
    return Unquote(FindValueWithOrWithoutSlash(source, key, PlainValueLength));
}

}  // namespace

CCommandParser CCommandParser::Parse(std::wstring_view source) {
    const std::wstring_view execArg =
        FindValueWithOrWithoutSlash(source, L"/EXECARG=", Base64ValueLength);
    // Nothing inside that value is an option.
    std::wstring others(source);
    others.erase(execArg.data() - source.data(), execArg.size());

    return {
        .funName = ExtractValue(others, L"/FUNNAME="),
        .g = ExtractValue(others, L"/G="),
        .update = ExtractValue(others, L"/UPDATE="),
        .execArg = Unquote(execArg),
        .moduleUpdate = ExtractValue(others, L"/MODULEUPATE="),
        .searchTool = Unquote(FindValue(others, L"/SEARCHTOOL=", PlainValueLength)),
    };
}

std::wstring FindToolToRemove(std::wstring_view source) {
    return Unquote(FindValue(source, L"/rmtool=", IdValueLength));
}

std::wstring EncodeExecArg(std::wstring_view text) {
    return win::Widen(EncodeBase64(win::Narrow(text, CP_THREAD_ACP)));
}

std::wstring DecodeExecArg(std::wstring_view value) {
    const std::string bytes = DecodeBase64(win::Narrow(value));
    return win::Widen(bytes.substr(0, bytes.find('\0')), CP_THREAD_ACP);
}

}  // namespace kitbay
