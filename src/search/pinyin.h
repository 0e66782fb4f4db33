#pragma once

#include <string>
#include <string_view>

// Turns Chinese text into the letters that people type to find it. Safe on any thread.
namespace kitbay {

enum class PinyinForm {
    Initials = 1,       // 张三 gives "zs"
    FullSyllables = 4,  // 张三 gives "zhang,san,"
};

// The lower-case pinyin of a text. Each of its first three polyphones multiplies the result into
// alternatives, which follow one another: 重庆 gives "chong,qing,zhong,qing," and "cqzq".
// Empty for a text of more than 510 bytes in GBK.
std::wstring GetPinyin(std::wstring_view text, PinyinForm form);

// Whether FoldFullWidth would change the text.
bool HasFullWidth(std::wstring_view text);

// Replaces full-width letters, digits and signs by their ASCII forms, the letters in lower case.
// Full-width parentheses stay, because the names of tools are written with them.
std::wstring FoldFullWidth(std::wstring_view text);

}  // namespace kitbay
