/*
 * Covers the search from a single text up to the ranked list of tools. SearchableText yields the
 * position of a match, SearchIndex orders its records by that position, and the label and
 * exact-name cases cover what surrounds it. Most index cases compare the ids joined by Found, so
 * they check order as well as membership.
 */
#include "search/search_index.h"

#include <gtest/gtest.h>

namespace kitbay {
namespace {

using Scope = SearchIndex::Scope;

// The ids that the keyword finds, in order, each followed by a blank.
std::wstring Found(const SearchIndex& index, std::wstring_view keyword) {
    std::wstring ids;
    for (const SearchMatchRecord* match : index.Match(keyword)) {
        ids += match->id + L' ';
    }
    return ids;
}

// Positions in the pinyin count letters without the commas: for 文件粉碎, "fen" follows "wen" and
// "jian", hence 3 + 4 = 7. A polyphone's further spellings come behind the first, so "zhongzhuang"
// in 重装 starts after "chongzhuang", at 11.
TEST(SearchableTextTest, GivesThePositionOfTheFirstRuleThatMatches) {
    constexpr std::optional<size_t> kNone;
    const struct {
        const wchar_t* text;
        const wchar_t* keyword;
        std::optional<size_t> position;
    } cases[] = {
        {L"文件粉碎", L"粉碎", 2},
        {L"文件粉碎", L"wenj", 0},
        {L"文件粉碎", L"fen", 7},
        {L"文件粉碎", L"jf", 1},
        {L"文件粉碎", L"anf", kNone},
        {L"文件粉碎", L"wenjianfensuiji", kNone},
        // The text comes before the pinyin, and the pinyin before the initials.
        {L"文件Fix", L"f", 2},
        {L"文件粉碎", L"s", 10},
        // "an" first occurs inside "jian", so the syllable "an" is not tried.
        {L"文件安全", L"an", kNone},
        {L"文件安全", L"a", 2},
        // "+" starts a piece of the pinyin, but is not among the initials.
        {L"C++编译", L"+bian", kNone},
        {L"C++编译", L"c++bian", 0},
        {L"《+》编译", L"+bian", 0},
        {L"重装", L"chongzhuang", 0},
        {L"重装", L"zhongzhuang", 11},
        {L"重装", L"zz", 1},
        // Commas of the text and empty pieces must not shift the later syllables.
        {L"清理,文件粉碎", L"jian", 9},
        {L"清理,文件粉碎", L"fensui", 13},
        {L"《单词》", L"shanci", 11},
        // Only A to Z ignore case, and parentheses keep their width.
        {L"Win7优化", L"WIN7YH", 0},
        {L"Win7优化", L"Ｉｎ７", 1},
        {L"Ωmega", L"ωm", kNone},
        {L"驱动（新）", L"（新", 2},
        {L"驱动(新)", L"（新", kNone},
    };
    for (const auto& [text, keyword, position] : cases) {
        EXPECT_EQ(SearchableText(text).Find(SearchableText::Keyword(keyword)), position)
            << text << " / " << keyword;
    }
}

// Three names match at 0, "My Qing" at 3 and 文件清理 at 7, after "wenjian". Equal positions fall back
// to the id by character code, which puts "B" before "a".
TEST(SearchIndexTest, RanksByPositionWhateverTheRuleAndThenById) {
    SearchIndex index(Scope::Names);
    index.AddToIndex(L"late", L"文件清理");
    index.AddToIndex(L"b", L"清理大师");
    index.AddToIndex(L"text", L"My Qing");
    index.AddToIndex(L"none", L"驱动");
    index.AddToIndex(L"a", L"轻松备份");
    index.AddToIndex(L"B", L"Qing");
    EXPECT_EQ(Found(index, L"qing"), L"B a b text late ");
}

TEST(SearchIndexTest, KeepsTheFirstRecordOfAnIdAndSkipsIncompleteTools) {
    SearchIndex index(Scope::Names);
    index.AddToIndex(L"", L"清理");
    index.AddToIndex(L"a", L"");
    EXPECT_TRUE(index.IsEmpty());

    // The refused record with an empty name did not reserve its id, so this one is accepted; the
    // next is dropped as a duplicate.
    index.AddToIndex(L"a", L"清理");
    index.AddToIndex(L"a", L"备份");
    EXPECT_FALSE(index.IsEmpty());
    EXPECT_EQ(Found(index, L"ql"), L"a ");
    EXPECT_EQ(Found(index, L"bf"), L"");
}

TEST(SearchIndexTest, NamesLoseTheirLabelAndOuterBlanks) {
    // The cut goes through the last closing bracket and needs no opening one. A bracket at the
    // very start cuts nothing.
    EXPECT_EQ(StripTagPrefix(L"a]b]c"), L"c");
    EXPECT_EQ(StripTagPrefix(L"]a"), L"]a");

    SearchIndex index(Scope::Names);
    index.AddToIndex(L"a", L"[new] DNS优选\t");
    EXPECT_EQ(Found(index, L"new"), L"");
    const SearchIndex::Matches matches = index.Match(L"dns");
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0]->name, L"DNS优选");
    EXPECT_EQ(matches[0]->keyword, L"");
}

TEST(SearchIndexTest, DescriptionsCountOnlyWhenAskedForAndNoNameMatches) {
    SearchIndex names(Scope::Names);
    SearchIndex both(Scope::NamesThenDescriptions);
    for (SearchIndex* index : {&names, &both}) {
        index->AddToIndex(L"a", L"清理", L"删除USB垃圾");
        index->AddToIndex(L"b", L"瘦身", L"      垃圾清理");
        index->AddToIndex(L"c", L"备份");
    }
    EXPECT_EQ(Found(names, L"laji"), L"");
    // The description of b contains the keyword too, but one matching name is enough to leave
    // descriptions out.
    EXPECT_EQ(Found(both, L"qingli"), L"a ");
    EXPECT_EQ(Found(both, L"usb"), L"a ");
    for (const wchar_t* keyword : {L"垃圾", L"laji", L"lj"}) {
        // Outer blanks of a description do not count, so b matches at 0 and a at 5, behind 删除USB.
        // With its six blanks counted, b would fall behind a for the first keyword.
        ASSERT_EQ(Found(both, keyword), L"b a ") << keyword;
        EXPECT_EQ(both.Match(keyword)[0]->name, L"瘦身");
    }
}

TEST(SearchIndexTest, AnswersOddKeywords) {
    SearchIndex index(Scope::NamesThenDescriptions);
    index.AddToIndex(L"b", L"清理", L"垃圾");
    index.AddToIndex(L"a", L"备份\u0E01");
    EXPECT_EQ(Found(index, L""), L"");
    // Blanks alone match every tool, unlike the empty keyword above, which matches none.
    EXPECT_EQ(Found(index, L" \t"), L"a b ");
    EXPECT_EQ(Found(index, L" QL\u3000"), L"b ");
    // Both this lone surrogate and the last character of a's name turn into "?" in pinyin, and
    // they must not match each other through it.
    EXPECT_EQ(Found(index, L"\xD800"), L"");
    EXPECT_EQ(Found(index, std::wstring(100'000, L'q')), L"");
}

TEST(SearchIndexTest, KeptResultsAnswerEachSearchAlone) {
    SearchIndex index(Scope::NamesThenDescriptions);
    index.AddToIndex(L"a", L"清理", L"删除垃圾");
    index.AddToIndex(L"b", L"文件粉碎", L"清理文件");
    index.AddToIndex(L"c", L"备份");
    const struct {
        const wchar_t* keyword;
        const wchar_t* found;
    } searches[] = {
        {L"f", L"c b "}, {L"ql", L"a "},  {L"zz", L""},        {L"laji", L"a "},
        {L"", L""},      {L"f", L"c b "}, {L"wenjian", L"b "},
    };
    // One object serves all the searches, so that leftovers of an earlier one would show. "f"
    // comes again after empty results and must find the same two tools, and "laji" must reach the
    // descriptions although "ql" was answered from names.
    SearchIndex::Results results;
    for (const auto& [keyword, found] : searches) {
        std::wstring ids;
        for (const SearchMatchRecord* match : index.Match(keyword, results)) {
            ids += match->id + L' ';
        }
        EXPECT_EQ(ids, found) << keyword;
    }
}

TEST(SearchIndexTest, FindsTheFirstToolWithExactlyThatName) {
    SearchIndex index(Scope::Names);
    index.AddToIndex(L"b", L"dns优选");
    index.AddToIndex(L"a", L"[new]DNS优选");
    // First means first in rank: b was added earlier, but both names match at 0 and a has the
    // lower id. Case and label are ignored, while a part of the name or its pinyin is not enough.
    EXPECT_EQ(index.FindExactName(L"Dns优选"), L"a");
    EXPECT_EQ(index.FindExactName(L"dns"), std::nullopt);
    EXPECT_EQ(index.FindExactName(L"dnsyouxuan"), std::nullopt);
}

}  // namespace
}  // namespace kitbay
