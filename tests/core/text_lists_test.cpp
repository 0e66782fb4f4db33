#include "core/text_lists.h"

#include <gtest/gtest.h>

#include "core/system_info.h"
#include "win/strings.h"
#include "win/system.h"

namespace kitbay {
namespace {

using Pieces = std::vector<std::wstring>;

TEST(TextLists, SplitStringEndsAtADoubledDelimiterAndTheOtherSplitGoesOn) {
    const std::wstring longest(2048, L'a');
    const struct {
        std::wstring text;
        Pieces ended, skipped;
    } cases[] = {
        {L"", {}, {}},
        {L";;", {}, {}},
        {L";;a;b;", {L"a", L"b"}, {L"a", L"b"}},
        {L"a;;b;;;c", {L"a"}, {L"a", L"b", L"c"}},
        {longest, {longest}, {longest}},
        {longest + L'a', {}, {}},
    };
    for (const auto& [text, ended, skipped] : cases) {
        EXPECT_EQ(SplitString(text, L';'), ended);
        EXPECT_EQ(SplitSkippingEmpty(text, L';'), skipped);
    }
}

TEST(TextLists, SplitBySeparatorDropsWhatFollowsTheLastOne) {
    EXPECT_EQ(SplitBySeparator(L"a|b|", L"|"), (Pieces{L"a", L"b"}));
    EXPECT_EQ(SplitBySeparator(L"a--b", L"--"), Pieces{L"a"});
    EXPECT_EQ(SplitBySeparator(L"|", L"|"), Pieces{L""});
    EXPECT_EQ(SplitBySeparator(L"a", L""), Pieces{});
}

TEST(TextLists, AnArchitectureListMustNameThisMachineOrBeEmpty) {
    const std::wstring machine(win::MachineName());
    EXPECT_TRUE(MatchArchitecture(L""));
    EXPECT_TRUE(MatchArchitecture(L"mips,, " + win::ToUpper(machine) + L" ,"));
    EXPECT_FALSE(MatchArchitecture(L"mips," + machine + L"e,"));
    EXPECT_FALSE(MatchArchitecture(L","));
}

}  // namespace
}  // namespace kitbay
