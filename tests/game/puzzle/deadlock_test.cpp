/*
 * Checks which boxes can no longer reach a goal. DeadSquares is built from a board and tells for
 * an open square whether a box there is lost; stuckBoxes combines that map with the boxes' present
 * places, so boxes that hold each other are found too. The map fits only the walls it was built
 * from, and sameLayout tells when it no longer does.
 */
#include "game/puzzle/deadlock.hpp"

#include <gtest/gtest.h>

#include "game/puzzle/board_cells_support.hpp"

#include <string>
#include <vector>

#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"

namespace ck {
namespace {

using test::Rows;
using test::boardOf;

struct StuckCase {
    const char* name;
    Rows board;
    std::string stuck;  // per box in reading order: '1' marked, '0' not
};

// In FrozenPairOneOnGoal the left box sits in a corner and holds the right one against the wall;
// only the right one is marked, since the left is already on a goal. NoGoalsAtAll marks its box
// although it could still be pushed.
const StuckCase kStuck[] = {
    {"FreeBox", {"######", "#@$ .#", "######"}, "0"},
    {"BoxInACorner", {"#####", "#$ .#", "# @ #", "#####"}, "1"},
    {"BoxOnGoalInACorner", {"#####", "#*  #", "#@  #", "#####"}, "0"},
    {"AlongAWallWithNoGoal", {"######", "# $  #", "#@   #", "#  . #", "######"}, "1"},
    {"AlongAWallWithAGoal", {"######", "# $ .#", "#@   #", "#    #", "######"}, "0"},
    {"PastTheLastGoalInACorridor", {"#######", "#@.  $#", "#######"}, "1"},
    {"InACorridorBeforeTheGoal", {"#######", "#@$  .#", "#######"}, "0"},
    {"TwoBoxesSideBySideAgainstAWall", {"######", "#$$  #", "#  @.#", "#   .#", "######"}, "11"},
    // Against the wall each box alone could slide sideways, but together they hold each other.
    {"TwoBoxesAgainstTheTopWall", {"#######", "#  $$ #", "# @  .#", "#    .#", "#######"}, "11"},
    {"SquareOfBoxes", {"########", "#      #", "# $$   #", "# $$ @ #", "#  ....#", "########"}, "1111"},
    {"SquareWithGoalsUnderAll", {"#######", "#     #", "# **  #", "# ** @#", "#     #", "#######"}, "0000"},
    {"FrozenPairOneOnGoal", {"#######", "#*$  .#", "#  @  #", "#######"}, "01"},
    {"BoxesInARowCanStillMove", {"########", "#      #", "# $$$  #", "#  @...#", "########"}, "000"},
    {"NoGoalsAtAll", {"#####", "#@$ #", "#####"}, "1"},
};

class StuckTest : public ::testing::TestWithParam<StuckCase> {};

TEST_P(StuckTest, MarksOnlyBoxesThatCanNeverReachAGoal) {
    const StuckCase& c = GetParam();
    const BoardCells cells = boardOf(c.board);
    const DeadSquares squares(cells);
    const std::vector<bool> stuck = stuckBoxes(cells, squares);
    std::string drawn;
    for (const bool s : stuck) drawn += s ? '1' : '0';
    EXPECT_EQ(drawn, c.stuck);
}

INSTANTIATE_TEST_SUITE_P(Board, StuckTest, ::testing::ValuesIn(kStuck),
                         [](const auto& param) { return std::string(param.param.name); });

// The dead squares of one layout, drawn: 'x' dead, ' ' live, as the pull from the goals finds them.
TEST(DeadSquaresTest, PullFromTheGoals) {
    const BoardCells cells = boardOf({"#######", "#     #", "#  .  #", "#  @  #", "#######"});
    const DeadSquares squares(cells);
    // Pushing a box from (2, 2) to the goal at (3, 2) needs the character at (1, 2), which is
    // floor. For a box at (1, 2) it would have to stand in the wall at (0, 2), and for one at (3,
    // 1) in the wall at (3, 0), so those squares are dead.
    const Rows expected = {"-------", "-xxxxx-", "-x   x-", "-xxxxx-", "-------"};
    Rows drawn;
    for (std::int32_t r = 0; r < 5; ++r) {
        std::string row;
        for (std::int32_t c = 0; c < 7; ++c) {
            const std::int32_t i = squares.grid().index({c, r});
            // Closed squares are sorted out first; only an open one is asked whether it is dead.
            row += !squares.grid().open(i) ? '-' : squares.dead({c, r}) ? 'x' : ' ';
        }
        drawn.push_back(row);
    }
    EXPECT_EQ(drawn, expected);
}

// A bombed wall opens the layout: the map made before it no longer fits.
TEST(DeadSquaresTest, ABombedWallChangesTheLayout) {
    BoardCells cells = boardOf({"######", "#@$ .#", "######"});
    const DeadSquares squares(cells);
    EXPECT_TRUE(squares.sameLayout(cells));
    cells.wall[0] = kBombedCell;
    EXPECT_FALSE(squares.sameLayout(cells));
}

}  // namespace
}  // namespace ck
