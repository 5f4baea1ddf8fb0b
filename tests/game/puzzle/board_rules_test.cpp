/*
 * Checks the board rules by comparing small drawn boards before and after a move. A step case
 * builds its cells from level text, lets tryStep judge the move and applyStep carry out an
 * accepted one, then reads the result back through draw. Further tests cover the obstacle counter,
 * replay, undo, teleporting, and bombing and restoring walls. A direction is a column and row
 * offset, and a wall taken off the board keeps its list entry, overwritten with kBombedCell.
 */
#include "game/puzzle/board_rules.hpp"

#include <gtest/gtest.h>

#include "game/puzzle/board_cells_support.hpp"

#include <ostream>

#include <algorithm>
#include <string>
#include <vector>

namespace ck {
namespace {

using test::Rows;
using test::boardOf;

// Draws the board in level notation, "!" for an invisible wall, so a case reads as before/after pictures.
Rows draw(const BoardCells& cells) {
    // The floor tiles alone set the size, which is enough because cellsOf also lays one under
    // every wall. The + 1 turns the last index into a count: tiles up to column 5 give a width of
    // 6.
    std::int32_t width = 0;
    std::int32_t height = 0;
    for (const PosObject& tile : cells.caro) {
        width = std::max(width, tile.posX + 1);
        height = std::max(height, tile.posY + 1);
    }
    Rows rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '-'));
    for (std::int32_t r = 0; r < height; ++r) {
        for (std::int32_t c = 0; c < width; ++c) {
            const PosObject cell(c, r);
            const bool goal = standsOn(cells.point, cell);
            char ch = '-';
            // The order decides what shows when several things share a cell. Every wall has a
            // floor tile beneath it, so testing the floor before the wall would draw walls as ' '.
            // Once a wall is bombed, its entry matches no drawn cell and the tile shows instead.
            if (standsOn(cells.wall, cell)) {
                ch = '#';
            } else if (standsOn(cells.inviWall, cell)) {
                ch = '!';
            } else if (cells.character == cell) {
                ch = goal ? '+' : '@';
            } else if (standsOn(cells.box, cell)) {
                ch = goal ? '*' : '$';
            } else if (goal) {
                ch = '.';
            } else if (standsOn(cells.caro, cell)) {
                ch = ' ';
            }
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = ch;
        }
    }
    return rows;
}

// Rows grow downwards, so up is a negative row offset. Any other letter, such as the '0' of a
// released direction, gives no movement, which tryStep is expected to refuse.
PosObject directionOf(char letter) {
    switch (letter) {
        case 'l':
            return {-1, 0};
        case 'r':
            return {1, 0};
        case 'u':
            return {0, -1};
        case 'd':
            return {0, 1};
        default:
            return {0, 0};
    }
}

// One board, one attempted step and what must come of it. The name becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct StepCase {
    const char* name;
    Rows before;
    char direction;  // l, r, u, d, or '0' for a released direction
    StepKind kind;
    UndoStyle style;
    bool endGame;
    Rows after;                       // the board after the step; a refused step must leave `before`
    std::vector<PosObject> bombed{};  // walls taken off the board before the step
    std::vector<PosObject> invisible{};
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class BoardStep : public testing::TestWithParam<StepCase> {};

TEST_P(BoardStep, FollowsTheBlockingTable) {
    const StepCase& c = GetParam();
    BoardCells cells = boardOf(c.before);
    for (PosObject& wall : cells.wall) {
        // The entry is overwritten rather than erased, just as bombWall leaves it, so the other
        // walls keep their indices. The floor tile below stays and can be walked on.
        if (std::find(c.bombed.begin(), c.bombed.end(), wall) != c.bombed.end()) wall = kBombedCell;
    }
    // Set after the board is built, so a case's `before` picture shows plain floor there while its
    // `after` picture shows '!'.
    cells.inviWall = c.invisible;
    const PosObject move = directionOf(c.direction);

    const StepResult step = tryStep(cells, move.posX, move.posY);
    EXPECT_EQ(step.kind, c.kind);
    EXPECT_EQ(step.style, c.style);
    // A refused push must not name a box either: in BoxBlockedByWall a box is right ahead, yet the
    // index stays negative.
    EXPECT_EQ(step.boxIndex >= 0, c.kind == StepKind::Push);
    // A refusal has one reason: the grid's edge, or an obstacle inside the grid.
    EXPECT_EQ(step.kind == StepKind::Refused, !step.insideGrid || step.blocked);
    EXPECT_FALSE(!step.insideGrid && step.blocked);
    if (step.kind == StepKind::Refused) {
        // tryStep only judges. Drawing the board here proves that the refusal moved neither
        // character nor box, and returning keeps the refused step away from applyStep.
        EXPECT_EQ(draw(cells), c.after);
        return;
    }
    EXPECT_EQ(applyStep(cells, step, move.posX, move.posY), c.endGame);
    EXPECT_EQ(draw(cells), c.after);
}

constexpr auto kRefused = StepKind::Refused;
constexpr auto kWalk = StepKind::Walk;
constexpr auto kPush = StepKind::Push;
constexpr auto kNormal = UndoStyle::Normal;
// The two push styles record where the box stood before the push, not where it lands.
// PushOntoLastGoalEnds expects kOffGoal though its box ends on a goal, and PushFromGoalToGoal
// expects kOnGoal.
constexpr auto kOffGoal = UndoStyle::WithBoxOutPoint;
constexpr auto kOnGoal = UndoStyle::WithBoxInPoint;

// Positions are column, then row, counted from zero. In BoxBlockedByInvisibleWall the character
// stands at (1, 1) and the box at (2, 1); the wall at (3, 1) holds the cell the box would enter,
// so nothing moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardStep,
    testing::Values(
        StepCase{
            "Walk", {"#####", "#@  #", "#####"}, 'r', kWalk, kNormal, false, {"#####", "# @ #", "#####"}},
        StepCase{
            "WalkOntoGoal", {"####", "#@.#", "####"}, 'r', kWalk, kNormal, false, {"####", "# +#", "####"}},
        StepCase{
            "WalkUp", {"###", "# #", "#@#", "###"}, 'u', kWalk, kNormal, false, {"###", "#@#", "# #", "###"}},
        StepCase{"Push",
                 {"######", "#@$  #", "######"},
                 'r',
                 kPush,
                 kOffGoal,
                 false,
                 {"######", "# @$ #", "######"}},
        StepCase{"PushLeft",
                 {"#####", "# $@#", "#####"},
                 'l',
                 kPush,
                 kOffGoal,
                 false,
                 {"#####", "#$@ #", "#####"}},
        StepCase{"PushDown",
                 {"###", "#@#", "#$#", "# #", "###"},
                 'd',
                 kPush,
                 kOffGoal,
                 false,
                 {"###", "# #", "#@#", "#$#", "###"}},
        StepCase{"BlockedByWall",
                 {"####", "#@ #", "####"},
                 'l',
                 kRefused,
                 kNormal,
                 false,
                 {"####", "#@ #", "####"}},
        StepCase{"BoxBlockedByWall",
                 {"####", "#@$#", "####"},
                 'r',
                 kRefused,
                 kNormal,
                 false,
                 {"####", "#@$#", "####"}},
        StepCase{"BoxBlockedBySecondBox",
                 {"######", "#@$$ #", "######"},
                 'r',
                 kRefused,
                 kNormal,
                 false,
                 {"######", "#@$$ #", "######"}},
        StepCase{"BlockedByInvisibleWall",
                 {"#####", "#@  #", "#####"},
                 'r',
                 kRefused,
                 kNormal,
                 false,
                 {"#####", "#@! #", "#####"},
                 {},
                 {{2, 1}}},
        StepCase{"BoxBlockedByInvisibleWall",
                 {"#####", "#@$ #", "#####"},
                 'r',
                 kRefused,
                 kNormal,
                 false,
                 {"#####", "#@$!#", "#####"},
                 {},
                 {{3, 1}}},
        StepCase{"BlockedByGridEdge", {"#@ "}, 'u', kRefused, kNormal, false, {"#@ "}},
        StepCase{"WalkToTheLastColumn", {"#@ "}, 'r', kWalk, kNormal, false, {"# @"}},
        StepCase{"BoxAgainstGridEdge",
                 {"###", "#@$", "###"},
                 'r',
                 kRefused,
                 kNormal,
                 false,
                 {"###", "#@$", "###"}},
        StepCase{"BlockedBySkippedCell",
                 {"#####", "#@- #", "#####"},
                 'r',
                 kRefused,
                 kNormal,
                 false,
                 {"#####", "#@- #", "#####"}},
        StepCase{"BoxBlockedBySkippedCell",
                 {"######", "#@$- #", "######"},
                 'r',
                 kRefused,
                 kNormal,
                 false,
                 {"######", "#@$- #", "######"}},
        StepCase{"ReleasedDirectionGoesNowhere",
                 {"#####", "#@  #", "#####"},
                 '0',
                 kRefused,
                 kNormal,
                 false,
                 {"#####", "#@  #", "#####"}},
        StepCase{"PushOntoLastGoalEnds",
                 {"#####", "#@$.#", "#####"},
                 'r',
                 kPush,
                 kOffGoal,
                 true,
                 {"#####", "# @*#", "#####"}},
        StepCase{"PushOntoGoalWithAnotherFree",
                 {"#####", "#@$.#", "#. $#", "#####"},
                 'r',
                 kPush,
                 kOffGoal,
                 false,
                 {"#####", "# @*#", "#. $#", "#####"}},
        StepCase{"PushOffGoal",
                 {"######", "#@* .#", "######"},
                 'r',
                 kPush,
                 kOnGoal,
                 false,
                 {"######", "# +$.#", "######"}},
        // The goal it leaves is free again, so this never ends a stage.
        StepCase{"PushFromGoalToGoal",
                 {"#####", "#@*.#", "#####"},
                 'r',
                 kPush,
                 kOnGoal,
                 false,
                 {"#####", "# +*#", "#####"}},
        StepCase{"MoreBoxesThanGoalsEndsWhenGoalsCovered",
                 {"#######", "#@$. $#", "#######"},
                 'r',
                 kPush,
                 kOffGoal,
                 true,
                 {"#######", "# @* $#", "#######"}},
        // Only a box landing on a goal asks whether the stage is over.
        StepCase{"PushOfExtraBoxOffGoalsDoesNotEnd",
                 {"######", "#@$ *#", "######"},
                 'r',
                 kPush,
                 kOffGoal,
                 false,
                 {"######", "# @$*#", "######"}},
        StepCase{"WalkOntoBombedWall",
                 {"######", "#@#  #", "######"},
                 'r',
                 kWalk,
                 kNormal,
                 false,
                 {"######", "# @  #", "######"},
                 {{2, 1}}},
        StepCase{"PushOntoBombedWall",
                 {"######", "#@$# #", "######"},
                 'r',
                 kPush,
                 kOffGoal,
                 false,
                 {"######", "# @$ #", "######"},
                 {{3, 1}}}),
    [](const testing::TestParamInfo<StepCase>& p) { return p.param.name; });

struct CounterCase {
    const char* name;
    Rows board;
    std::int32_t count;
};

void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

class PushCounter : public testing::TestWithParam<CounterCase> {};

TEST_P(PushCounter, CountsObstaclesOnlyBehindABox) {
    const CounterCase& c = GetParam();
    BoardCells cells = boardOf(c.board);
    // From the character at (1, 1) these stand two cells and one cell ahead. Without a box the
    // count is still 0; with a box at (2, 1) it is 2, and a second box or a wall at (3, 1) raises
    // it to 3.
    cells.inviWall = {{3, 1}, {2, 1}};
    EXPECT_EQ(pushObstacleCount(cells.box, cells.wall, cells.inviWall, cells.character, 1, 0), c.count);
    // The step reports the same counter, even though the invisible wall 1 ahead has blocked it already.
    const StepResult step = tryStep(cells, 1, 0);
    EXPECT_EQ(step.obstacles, c.count);
    EXPECT_TRUE(step.blocked);
}

// Every board carries invisible walls 1 and 2 ahead: they only count when a box is 1 ahead.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushCounter,
    testing::Values(CounterCase{"NoBox", {"######", "#@   #", "######"}, 0},
                    CounterCase{"BoxBeforeInvisibleWall", {"######", "#@$  #", "######"}, 2},
                    CounterCase{"BoxBeforeBoxAndInvisibleWall", {"######", "#@$$ #", "######"}, 3},
                    CounterCase{"BoxBeforeWallAndInvisibleWall", {"#####", "#@$##", "#####"}, 3}),
    [](const testing::TestParamInfo<CounterCase>& p) { return p.param.name; });

// The piece lies two cells above the character. Looking up, it is found at 2 and missed at 1;
// looking down, or with no direction, it is missed. A bombed entry blocks nothing.
TEST(BlockedByList, MeasuresAlongTheHeldAxisOnly) {
    const std::vector<PosObject> piece{{3, 1}};
    const PosObject character(3, 3);
    EXPECT_TRUE(blockedByList(piece, character, 0, -1, 2, 2));
    EXPECT_FALSE(blockedByList(piece, character, 0, -1, 1, 1));
    EXPECT_FALSE(blockedByList(piece, character, 0, 1, 2, 2));
    EXPECT_FALSE(blockedByList(piece, character, 0, 0, 1, 1));
    EXPECT_FALSE(blockedByList(std::vector<PosObject>{kBombedCell}, character, -1, 0, 1, 1));
}

// The order of the boxes does not matter, nor does a spare one at (5, 5), but a single open goal
// is enough to fail. With no goals there is nothing left to cover, so the answer is true.
TEST(AllGoalsCovered, CountsGoalBoxPairs) {
    const std::vector<PosObject> goals{{1, 1}, {2, 1}};
    EXPECT_TRUE(allGoalsCovered(goals, std::vector<PosObject>{{2, 1}, {5, 5}, {1, 1}}));
    EXPECT_FALSE(allGoalsCovered(goals, std::vector<PosObject>{{2, 1}, {5, 5}}));
    EXPECT_TRUE(allGoalsCovered({}, std::vector<PosObject>{{2, 1}}));
}

TEST(ReplaySteps, StopsAtTheStepThatEndsTheStage) {
    BoardCells cells = boardOf({"######", "#@$ .#", "######"});
    // The first step pushes the box from (2, 1) to (3, 1), the second onto the goal at (4, 1), so
    // solvedAt is index 1 while accepted is a count of 2. The step back to the left is never
    // played, which leaves the character at (3, 1).
    const std::vector<PosObject> steps{{1, 0}, {1, 0}, {-1, 0}};
    const ReplayResult result = replaySteps(cells, steps);
    EXPECT_FALSE(result.refused);
    EXPECT_EQ(result.accepted, 2u);
    EXPECT_EQ(result.solvedAt, 1);
    EXPECT_EQ(draw(cells), (Rows{"######", "#  @*#", "######"}));
}

TEST(ReplaySteps, StopsAtTheFirstRefusedStep) {
    BoardCells cells = boardOf({"######", "#@$ .#", "######"});
    // The first step runs into the wall below. The push to the right would be allowed, but the
    // replay has ended by then, so solvedAt keeps -1 for not solved.
    const std::vector<PosObject> steps{{0, 1}, {1, 0}};
    const ReplayResult result = replaySteps(cells, steps);
    EXPECT_TRUE(result.refused);
    EXPECT_EQ(result.accepted, 0u);
    EXPECT_EQ(result.solvedAt, -1);
    EXPECT_EQ(cells.character, PosObject(1, 1));
}

TEST(UndoStep, TakesBackAWalkAndAPush) {
    struct Case {
        const char* name;
        Rows before;
        const char* moves;
    };
    const Case cases[] = {
        {"Walk", {"#####", "#@  #", "#####"}, "r"},
        {"PushOffGoal", {"######", "#@*  #", "######"}, "r"},
        {"PushesOfTwoBoxes", {"#######", "#@$  .#", "#   $.#", "#######"}, "rdrr"},
    };
    for (const Case& c : cases) {
        BoardCells cells = boardOf(c.before);
        std::vector<std::pair<PosObject, std::int32_t>> history;
        std::vector<Rows> boards{draw(cells)};
        for (const char* letter = c.moves; *letter != 0; ++letter) {
            const PosObject move = directionOf(*letter);
            const StepResult step = tryStep(cells, move.posX, move.posY);
            ASSERT_NE(step.kind, StepKind::Refused) << c.name << " at " << *letter;
            // The character's cell must be saved before applyStep moves it. A walk stores a
            // negative box index, so undoing it leaves the boxes where they are.
            history.emplace_back(cells.character, step.boxIndex);
            (void)applyStep(cells, step, move.posX, move.posY);
            boards.push_back(draw(cells));
        }
        // The list of boards holds one picture more than the history, as it began with the
        // untouched board. Dropping the newest picture first leaves the one from before the step
        // being undone.
        while (!history.empty()) {
            boards.pop_back();
            undoStep(cells, history.back().first, history.back().second);
            history.pop_back();
            EXPECT_EQ(draw(cells), boards.back()) << c.name << " after " << history.size() << " steps";
        }
    }
}

TEST(UndoStep, TakesAnEntryWithoutItsBoxBackAsAWalk) {
    BoardCells cells = boardOf({"######", "# @$ #", "######"});
    // There is one box, so index 7 names none. Only the character goes back, from (2, 1) to (1,
    // 1), and the box stays at (3, 1).
    undoStep(cells, PosObject(1, 1), 7);
    EXPECT_EQ(draw(cells), (Rows{"######", "#@ $ #", "######"}));
}

TEST(Teleport, LandsOnlyOnAFreeFloorTile) {
    BoardCells cells = boardOf({"#######", "#@$ # #", "#######"});
    cells.inviWall = {{3, 1}};
    cells.wall[0] = kBombedCell;  // the corner: its floor tile stays
    // teleportTarget only answers; teleport does the moving. (0, 0) is accepted because bombing
    // took the wall but not its tile, while (9, 1) has no tile at all.
    EXPECT_TRUE(teleportTarget(cells, PosObject(5, 1)));
    EXPECT_TRUE(teleportTarget(cells, PosObject(0, 0)));
    EXPECT_FALSE(teleportTarget(cells, PosObject(2, 1))) << "a box";
    EXPECT_FALSE(teleportTarget(cells, PosObject(4, 1))) << "a wall";
    EXPECT_FALSE(teleportTarget(cells, PosObject(3, 1))) << "an invisible wall";
    EXPECT_FALSE(teleportTarget(cells, PosObject(9, 1))) << "off the grid";
    teleport(cells, PosObject(5, 1));
    EXPECT_EQ(cells.character, PosObject(5, 1));
}

TEST(BombWall, TakesAWallOffAndPutsTheFirstBombedWallBack) {
    BoardCells cells = boardOf({"####", "#@ #", "####"});
    // A copy is needed because bombing wipes the cell out of the entry, and restoreWall has to be
    // told which cell to put back.
    const std::vector<PosObject> walls = cells.wall;
    EXPECT_EQ(restoreWall(cells, PosObject(2, 1)), -1);
    EXPECT_EQ(cells.wall, walls) << "nothing was bombed";
    // With 4 and 2 both off the board, the first cell restored goes to index 2, the lower one, and
    // the next to 4. Handing the cells back in that order returns the list to its starting state.
    bombWall(cells, 4);
    bombWall(cells, 2);
    EXPECT_EQ(cells.wall[2], kBombedCell);
    EXPECT_EQ(cells.wall[4], kBombedCell);
    // The bombs are taken back newest first, each by its cell, into whichever wall is off the board.
    EXPECT_EQ(restoreWall(cells, walls[2]), 2);
    EXPECT_EQ(restoreWall(cells, walls[4]), 4);
    EXPECT_EQ(cells.wall, walls);
}

TEST(CellsOf, LaysAFloorTileUnderEveryWall) {
    MapData data{Rows{"####", "#@$#", "####"}, ""};
    const auto stage = buildStage(data);
    ASSERT_TRUE(stage.ok());
    const BoardCells cells = cellsOf(stage.value());
    // Without the tiles under the walls, a bombed wall would leave a skipped cell, which blocks
    // both the character and a pushed box.
    EXPECT_EQ(cells.caro.size(), stage.value().caro.size() + stage.value().wall.size());
    for (const PosObject& wall : stage.value().wall) EXPECT_TRUE(standsOn(cells.caro, wall));
}

}  // namespace
}  // namespace ck
