#include "win/strings.h"

#include <gtest/gtest.h>

namespace win {
namespace {

TEST(Strings, FormatIsSafeWithAnyPatternAndAnyValue) {
    EXPECT_EQ(Format(L"%s: %d%%", L"进度", -5), L"进度: -5%");
    EXPECT_EQ(Format(L"%s %s %n %", L"one"), L"one %s %n %");
    EXPECT_EQ(Format(L"%s|%s", L"%s", L"%%", L"spare"), L"%s|%%");
}

TEST(Strings, ReplaceAllNeverLooksAtWhatItPutIn) {
    EXPECT_EQ(ReplaceAll(L"a.a", L"a", L"aa"), L"aa.aa");
    EXPECT_EQ(ReplaceAll(L"abc", L"", L"x"), L"abc");
}

TEST(Strings, FixedFieldsAreNeitherOverreadNorOverwritten) {
    wchar_t memory[] = L"abcdef";
    const std::span field(memory, 3);
    EXPECT_EQ(TextOfField(field), L"abc");
    EXPECT_FALSE(CopyToBuffer(L"xyz", field));
    EXPECT_STREQ(memory, L"abcdef");
    EXPECT_TRUE(CopyToBuffer(L"xy", field));
    EXPECT_EQ(TextOfField(field), L"xy");
}

}  // namespace
}  // namespace win
