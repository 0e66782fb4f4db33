/*
 * Checks how text becomes pinyin, in full syllables and in initials, and the GBK table that
 * supplies the syllables. The table cases walk lead and trail bytes directly. Most conversion
 * cases go through one helper that compares both forms of each row, so a change in separators and
 * a change in letters show up apart.
 */
#include "search/pinyin.h"

#include <gtest/gtest.h>

#include "search/pinyin_tables.h"

namespace kitbay {
namespace {

struct Conversion {
    const wchar_t* text;
    const wchar_t* full;
    const wchar_t* initials;
};

void ExpectConversions(std::initializer_list<Conversion> conversions) {
    for (const auto& [text, full, initials] : conversions) {
        SCOPED_TRACE(testing::Message() << text);
        EXPECT_EQ(GetPinyin(text, PinyinForm::FullSyllables), full);
        EXPECT_EQ(GetPinyin(text, PinyinForm::Initials), initials);
    }
}

TEST(PinyinTablesTest, OnlyIdeographsHaveReadings) {
    int readings = 0;
    for (int lead = 0; lead <= 0xFF; ++lead) {
        for (int trail = 0; trail <= 0xFF; ++trail) {
            const std::wstring_view syllable = SyllableOf(lead, trail);
            if (syllable.empty()) {
                continue;
            }
            ++readings;
            const int code = lead << 8 | trail;
            const bool symbolRow = lead >= 0xA1 && lead <= 0xA9;
            // The code joins both bytes, so lead 0x81 and trail 0x40 give 0x8140, the lowest code
            // that may have a reading.
            ASSERT_TRUE(code >= 0x8140 && code <= 0xFD9B && !symbolRow && trail != 0x7F) << code;
            ASSERT_NE(syllable, L"LIA");
        }
    }
    EXPECT_EQ(readings, 20745);
    EXPECT_EQ(SyllableOf(0x81, 0x40), L"YU");
    EXPECT_EQ(SyllableOf(0xFD, 0x9B), L"YUE");
}

TEST(PinyinTablesTest, NoGb2312IdeographLacksAReading) {
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
        // GB2312 leaves the last five cells of row 0xD7 unassigned, so that row ends at 0xF9.
        const int lastTrail = lead == 0xD7 ? 0xF9 : 0xFE;
        for (int trail = 0xA1; trail <= lastTrail; ++trail) {
            const bool onlyAPolyphone = lead == 0xB8 && trail == 0xF8;  // 给
            // Emptiness must equal the flag, so a table entry for the one exception fails here
            // just as a gap elsewhere does.
            ASSERT_EQ(SyllableOf(lead, trail).empty(), onlyAPolyphone) << lead << " " << trail;
        }
    }
}

TEST(PinyinTest, SpellsChineseAndKeepsAscii) {
    ExpectConversions({
        {L"", L"", L""},
        {L"张三", L"zhang,san,", L"zs"},
        {L"啊", L"a,", L"a"},
        {L"女旅略虐", L"nv,lv,lue,nue,", L"nlln"},
        {L"電腦", L"dian,nao,", L"dn"},
        {L"帧著", L"zhen,zhu,", L"zz"},
        {L"Win7 优化", L"w,i,n,7,you,hua,", L"win7yh"},
        {L"C++", L"c,+,+,", L"c"},
    });
}

TEST(PinyinTest, ExpandsTheFirstThreePolyphones) {
    ExpectConversions({
        {L"重庆", L"chong,qing,zhong,qing,", L"cqzq"},
        {L"给", L"gei,ji,", L"gj"},
        {L"PDF转换器", L"p,d,f,zhuai,huan,qi,p,d,f,zhuan,huan,qi,", L"pdfzhqpdfzhq"},
        {L"长单", L"chang,chan,zhang,chan,chang,dan,chang,shan,zhang,dan,zhang,shan,",
         L"cczccdcszdzs"},
    });
}

// Three polyphones in front use up the expansion, which leaves one fixed reading for those behind
// them.
TEST(PinyinTest, LaterPolyphonesHaveOneReading) {
    const auto full = [](const std::wstring& text) {
        return GetPinyin(text, PinyinForm::FullSyllables);
    };
    EXPECT_EQ(GetPinyin(L"重重重重", PinyinForm::Initials), L"ccczzcczczczzzczcczzzczzczzzzzzz");
    EXPECT_TRUE(full(L"重重重阿的得了乐重长行还朴")
                    .starts_with(L"chong,chong,chong,a,de,de,le,le,zhong,zhang,hang,huan,pu,"));
    // The table has no syllable for 给, so once it is no longer expanded it adds nothing at all.
    EXPECT_EQ(full(L"重重重给"), full(L"重重重"));
}

TEST(PinyinTest, ReadsNumberFormsAndFullWidthAscii) {
    ExpectConversions({
        {L"①号", L"1,hao,", L"1h"},
        {L"ⅰⅹ⒈⒛⑴⒇⑩㈠㈩ⅠⅫ", L"1,10,1,20,1,20,10,1,10,1,12,", L"11012012010110112"},
        {L"Ａｚ", L"a,z,", L"az"},
        {L"（１）", L",1,", L"(1)"},
    });
}

TEST(PinyinTest, BlanksAndSymbolsAddNoLetters) {
    // A blank or symbol adds a comma only where the spelling does not already end in one: "a b"
    // gives "a,b," but " a" gives ",a,". Characters that GBK lacks become "?" in the full form and
    // vanish from the initials.
    ExpectConversions({
        {L"a b", L"a,b,", L"ab"},
        {L" a", L",a,", L"a"},
        {L"  ", L",", L""},
        {L"α", L",", L""},
        {L"\u3000", L",", L""},
        {L"a\u0E01", L"a,?,", L"a"},
        {L"a\xD800", L"a,?,", L"a"},
    });
}

TEST(PinyinTest, ConvertsAtMost510GbkBytes) {
    // An ideograph takes two bytes, so 255 of them fill the 510. One more byte gives an empty
    // result, not a shortened one.
    const std::wstring longest(255, L'啊');
    EXPECT_EQ(GetPinyin(longest, PinyinForm::Initials), std::wstring(255, L'a'));
    EXPECT_EQ(GetPinyin(longest + L'x', PinyinForm::Initials), L"");
    EXPECT_EQ(GetPinyin(longest + L'啊', PinyinForm::FullSyllables), L"");
}

TEST(PinyinTest, FoldsFullWidthExceptParentheses) {
    EXPECT_TRUE(HasFullWidth(L"aｘ"));
    EXPECT_FALSE(HasFullWidth(L"（）￥文a\uFF00\uFF60"));
    // Full-width capitals also become small, while the plain Q keeps its case. U+FF5F is the last
    // character folded: less 0xFEE0 it gives 0x7F.
    EXPECT_EQ(FoldFullWidth(L"ＡＺ（１）Qｘ！\uFF5F"), L"az（1）Qx!\x7F");
}

}  // namespace
}  // namespace kitbay
