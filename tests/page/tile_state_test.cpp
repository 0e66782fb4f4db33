#include "page/tiles/tile_state.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace kitbay {
namespace {

TEST(TileStates, EveryRequestLeadsWhereItShouldFromEveryState) {
    constexpr int kFrom[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
    const struct {
        int request;
        int to[10];
    } kCases[] = {
        {100, {100, 100, 1, 100, 2, 5, 1, 2, 5, 100}},
        {102, {2, 102, 6, 102, 102, 102, 9, 102, 102, 2}},
        {103, {2, 2, 6, 2, 6, 6, 9, 9, 9, 2}},
        {3, {3, 6, 3, 7, 3, 3, 3, 3, 3, 3}},
        {8, {8, 9, 8, 10, 8, 8, 8, 8, 8, 8}},
        {2, {2, 2, 6, 2, 6, 2, 9, 9, 2, 2}},
        {1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const auto& [request, to] : kCases) {
        for (size_t column = 0; column < std::size(kFrom); ++column) {
            EXPECT_EQ(AdjustToolTileState(TileState{request}, TileState{kFrom[column]}),
                      TileState{to[column]})
                << request << " from " << kFrom[column];
        }
    }
}

// Each kind of tile, over the states that it can be in.
TEST(TileStates, TheOtherKindsOfTileFollowTheirOwnTables) {
    using Adjust = TileState (*)(TileState, TileState);
    const struct {
        const char* kind;
        Adjust adjust;
        std::vector<int> from;
        std::vector<std::pair<int, std::vector<int>>> cases;
    } kKinds[] = {
        {"entry",
         &AdjustEntryTileState,
         {1, 2, 5, 8, 9, 10, 11},
         {
             {100, {100, 100, 100, 1, 2, 5, 100}},
             {102, {2, 102, 102, 9, 102, 102, 2}},
             {103, {2, 2, 2, 9, 9, 9, 2}},
             {3, {1, 2, 5, 1, 1, 1, 1}},
             {8, {8, 9, 10, 8, 8, 8, 8}},
             {2, {2, 2, 2, 9, 9, 2, 2}},
             {1, {1, 1, 1, 1, 1, 1, 1}},
         }},
        {"shortcut",
         &AdjustShortcutState,
         {1, 2, 3, 5, 6, 7},
         {
             {100, {100, 100, 1, 100, 2, 5}},
             {102, {2, 102, 6, 102, 102, 102}},
             {103, {103, 103, 6, 2, 103, 6}},
             {3, {3, 6, 3, 7, 3, 3}},
             {2, {2, 2, 6, 2, 6, 6}},
             {1, {1, 1, 1, 1, 1, 1}},
         }},
        {"section",
         &AdjustSectionTileState,
         {1, 2},
         {{101, {1, 1}}, {102, {2, 2}}, {103, {2, 2}}, {5, {1, 1}}, {2, {2, 2}}, {1, {1, 1}}}},
    };
    for (const auto& [kind, adjust, from, cases] : kKinds) {
        for (const auto& [request, to] : cases) {
            for (size_t column = 0; column < from.size(); ++column) {
                EXPECT_EQ(adjust(TileState{request}, TileState{from[column]}),
                          TileState{to[column]})
                    << kind << ": " << request << " from " << from[column];
            }
        }
    }
}

TEST(TileStates, ProgressIsShownOneShortAndNeverBelowZero) {
    for (const auto& [reported, shown] : {std::pair{-5, 0}, {0, 0}, {1, 0}, {42, 41}, {100, 99}}) {
        EXPECT_EQ(ShownPercent(reported), shown);
    }
}

}  // namespace
}  // namespace kitbay
