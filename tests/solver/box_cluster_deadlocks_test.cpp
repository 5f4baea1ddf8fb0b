#include "solver/box_cluster_deadlocks.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board_of_rows.hpp"

namespace ck::solver {
namespace {

struct ClusterCase {
    const char* name;
    std::vector<std::string> rows;
    PosObject pushed;  // the box just pushed; the player stands at '@'
    bool deadlocked;
};

void PrintTo(const ClusterCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxClusters : public testing::TestWithParam<ClusterCase> {};

TEST_P(BoxClusters, TellsAGroupThatCanNeverBeSolved) {
    const ClusterCase& c = GetParam();
    const auto [board, boxHere] = boardOfRows(c.rows);
    ASSERT_FALSE(board.floor.empty());

    BoxClusterDeadlocks clusters(board);
    const Cell pushed = board.cellAt(c.pushed.posX, c.pushed.posY);
    ASSERT_TRUE(boxHere[pushed]) << "the case names a box";
    EXPECT_EQ(clusters.deadlocked(boxHere, pushed, board.player), c.deadlocked);
    EXPECT_EQ(clusters.deadlocked(boxHere, pushed, board.player), c.deadlocked) << "remembered answer";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxClusters,
    testing::Values(
        // Neither box of a pair in a corridor can be pushed toward the other, and the player cannot
        // get past them: no box is frozen against a wall, yet the pair is lost.
        ClusterCase{"PairInACorridor", {"#######", "#..$$@#", "#######"}, {4, 1}, true},
        // The same pair with room beside it: one box steps aside and both reach the goals.
        ClusterCase{"PairWithRoomToPart",
                    {"#######", "#     #", "#     #", "#..$$@#", "#     #", "#     #", "#######"},
                    {4, 3},
                    false},
        // Three boxes and a wall in a square: none can move on either axis.
        ClusterCase{"ThreeBoxesAndAWallSquare",
                    {"#######", "#.  ..#", "#  $$ #", "#  $# #", "#  @  #", "#######"},
                    {3, 3},
                    true},
        ClusterCase{"AGroupAllOnGoals", {"######", "#**  #", "#  @ #", "######"}, {1, 1}, false},
        // Open floor on every side: nothing leans on the box, whatever its neighbours' plight.
        ClusterCase{"NothingToLeanOn",
                    {"########", "#.    .#", "#  $   #", "#   $  #", "#  @   #", "########"},
                    {3, 2},
                    false},
        ClusterCase{"TwoBoxesThatCanStillBeSolved",
                    {"#######", "#.   .#", "# $$  #", "#  @  #", "#######"},
                    {3, 2},
                    false}),
    [](const testing::TestParamInfo<ClusterCase>& p) { return p.param.name; });

}  // namespace
}  // namespace ck::solver
