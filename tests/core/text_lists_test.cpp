#include "core/text_lists.h"

#include <gtest/gtest.h>

#include "core/system_info.h"
#include "win/strings.h"
#include "win/system.h"

namespace kitbay {
namespace {

using Pieces = std::vector<std::wstring>;

TEST(TextLists, SplitStringLeavesOutEmptyPieces) {
    const std::wstring longest(2048, L'a');
    const std::pair<std::wstring, Pieces> cases[] = {
        {L"", {}},
        {L";;", {}},
        {L";;a;b;", {L"a", L"b"}},
        {L"a;;b;;;c", {L"a", L"b", L"c"}},
        {longest, {longest}},
        {longest + L'a', {}},
    };
    for (const auto& [text, pieces] : cases) {
        EXPECT_EQ(SplitString(text, L';'), pieces);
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
