#include "page/tiles/tile_state.h"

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

TEST(TileStates, ProgressIsShownOneShortAndNeverBelowZero) {
    for (const auto& [reported, shown] : {std::pair{-5, 0}, {0, 0}, {1, 0}, {42, 41}, {100, 99}}) {
        EXPECT_EQ(ShownPercent(reported), shown);
    }
}

}  // namespace
}  // namespace kitbay
