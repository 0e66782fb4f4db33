#pragma once

#include <string>
#include <string_view>

namespace kitbay {

// The values of FUNNAME that name no tool.
inline constexpr wchar_t kManageModeKeyword[] = L"editkitbay";
inline constexpr wchar_t kEditModeKeyword[] = L"modifykitbay_quickentry";
inline constexpr wchar_t kShowWindowKeyword[] = L"kitbay";

// The options of a page command line: "/name=value" in any order and any case, with or without
// blanks between them. An option that is missing is empty, and unknown ones are ignored.
struct CCommandParser {
    static CCommandParser Parse(std::wstring_view source);

    std::wstring funName{};       // A keyword or a tool's id.
    std::wstring g{};             // The position for the statistics.
    std::wstring update{};        // Unless empty: install even what is installed.
    std::wstring execArg{};       // Arguments for the module updater; see EncodeExecArg.
    std::wstring moduleUpdate{};  // "1": install through the module updater.
    std::wstring searchTool{};    // "1": ask the supplement file what to tell that updater.

    bool operator==(const CCommandParser&) const = default;
};

// The id after "/rmtool="; empty when there is none.
std::wstring FindToolToRemove(std::wstring_view source);

// The value of EXECARG is Base64 of text in the thread's ANSI code page.
std::wstring EncodeExecArg(std::wstring_view text);
std::wstring DecodeExecArg(std::wstring_view value);

}  // namespace kitbay
