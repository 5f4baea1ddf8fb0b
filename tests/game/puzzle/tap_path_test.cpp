/*
 * Checks walkPath and pushPath, which find the shortest way for the keeper to reach a cell or to
 * bring one box to a cell, on small boards drawn as text. Each table row gives a board, a target
 * and the expected number of keeper steps. The tests compare the path's length with the row and
 * then replay it through tryStep and applyStep on the same board, so a path of the right length
 * that breaks a step rule still fails.
 */
#include "game/puzzle/tap_path.hpp"

#include <gtest/gtest.h>

#include "game/puzzle/board_cells_support.hpp"

#include <optional>
#include <string>
#include <vector>

#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"

namespace ck {
namespace {

using test::Rows;
using test::boardOf;

struct WalkCase {
    const char* name;
    Rows board;
    PosObject target;
    // Zero and nullopt differ: zero is a path that exists and is empty because the keeper already
    // stands on the target.
    std::optional<std::size_t> moves;  // nullopt: no walk gets there
};

// Targets are {column, row}, counted from zero at the top left. In AroundAWall the keeper goes
// from {1, 1} down, right twice and up to {3, 1}, which makes 4.
const WalkCase kWalks[] = {
    {"Straight", {"#####", "#@  #", "#####"}, {3, 1}, 2},
    {"AlreadyThere", {"#####", "#@  #", "#####"}, {1, 1}, 0},
    {"AroundAWall", {"#####", "#@# #", "#   #", "#####"}, {3, 1}, 4},
    {"AroundABox", {"#####", "#@$ #", "#   #", "#####"}, {3, 1}, 4},
    {"OverAGoal", {"#####", "#@. #", "#####"}, {3, 1}, 2},
    {"WalledOff", {"#####", "#@# #", "#####"}, {3, 1}, std::nullopt},
    {"BoxesCloseTheWay", {"######", "#@$  #", "##$###", "#    #", "######"}, {4, 1}, std::nullopt},
    {"OntoABox", {"#####", "#@ $#", "#####"}, {3, 1}, std::nullopt},
    {"OntoAWall", {"#####", "#@  #", "#####"}, {0, 1}, std::nullopt},
    {"OffTheGrid", {"#####", "#@  #", "#####"}, {9, 9}, std::nullopt},
    {"SkippedCellIsNoFloor", {"#@-  #"}, {3, 0}, std::nullopt},
};

class WalkPathTest : public ::testing::TestWithParam<WalkCase> {};

// Every path found is replayed through the step rules: each step is a walk, none a push, and the
// keeper ends on the target.
TEST_P(WalkPathTest, ShortestWalkThroughTheRules) {
    const WalkCase& c = GetParam();
    BoardCells cells = boardOf(c.board);
    const auto path = walkPath(cells, c.target);
    // Must stop the test on a mismatch, since *c.moves is read below and has to hold a value
    // whenever a path came back.
    ASSERT_EQ(path.has_value(), c.moves.has_value());
    if (!path) return;
    EXPECT_EQ(path->size(), *c.moves);
    const std::vector<PosObject> boxes = cells.box;
    for (const PosObject& step : *path) {
        // Each step is judged on the board as the steps before it left it, so applyStep has to run
        // before the next tryStep.
        const StepResult result = tryStep(cells, step.posX, step.posY);
        ASSERT_EQ(result.kind, StepKind::Walk);
        (void)applyStep(cells, result, step.posX, step.posY);
    }
    EXPECT_EQ(cells.character, c.target);
    EXPECT_EQ(cells.box, boxes);
}

INSTANTIATE_TEST_SUITE_P(Board, WalkPathTest, ::testing::ValuesIn(kWalks),
                         [](const auto& param) { return std::string(param.param.name); });

struct PushCase {
    const char* name;
    Rows board;
    // Index into cells.box, not a position. SecondBoxChosen fits its 2 moves only if index 1 is
    // the box in the lower row.
    std::size_t box;
    PosObject target;
    std::optional<std::size_t> moves;
};

// The moves count the walking steps as well as the pushes. In GoRoundToPushBack the keeper at {3,
// 2} needs 4 steps over the top to reach {1, 2}, then 2 pushes take the box from {2, 2} to {4, 2},
// which makes 6.
const PushCase kPushes[] = {
    {"OneStraightPush", {"######", "#@$  #", "######"}, 0, {3, 1}, 1},
    {"TwoPushes", {"######", "#@$  #", "######"}, 0, {4, 1}, 2},
    // The keeper has to go round to push the box back the other way.
    {"GoRoundToPushBack", {"######", "#    #", "# $@ #", "#    #", "######"}, 0, {4, 2}, 6},
    {"AroundACorner", {"######", "#@   #", "# $  #", "#    #", "######"}, 0, {3, 3}, 5},
    {"NoRoomBehind", {"#####", "#@$ #", "#####"}, 0, {1, 1}, std::nullopt},
    {"IntoACornerOnly", {"#####", "#   #", "#@$ #", "#####"}, 0, {1, 1}, std::nullopt},
    {"OtherBoxInTheWay", {"#######", "#@$$  #", "#######"}, 0, {4, 1}, std::nullopt},
    {"OtherBoxIsTheTarget", {"#######", "#@$ $ #", "#######"}, 0, {4, 1}, std::nullopt},
    {"SecondBoxChosen", {"#######", "#  $  #", "#@$   #", "#######"}, 1, {4, 2}, 2},
    {"AlreadyThere", {"#####", "#@$ #", "#####"}, 0, {2, 1}, 0},
    {"NoSuchBox", {"#####", "#@$ #", "#####"}, 3, {3, 1}, std::nullopt},
};

class PushPathTest : public ::testing::TestWithParam<PushCase> {};

// Replayed through the step rules: the chosen box lands on the target, the others never move.
TEST_P(PushPathTest, ShortestPushThroughTheRules) {
    const PushCase& c = GetParam();
    BoardCells cells = boardOf(c.board);
    const auto path = pushPath(cells, c.box, c.target);
    ASSERT_EQ(path.has_value(), c.moves.has_value());
    if (!path) return;
    EXPECT_EQ(path->size(), *c.moves);
    // The chosen box is taken out by index here and again after the replay, so the two lists match
    // only if the other boxes keep both their cells and their order.
    std::vector<PosObject> others = cells.box;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(c.box));
    for (const PosObject& step : *path) {
        const StepResult result = tryStep(cells, step.posX, step.posY);
        ASSERT_NE(result.kind, StepKind::Refused);
        if (result.kind == StepKind::Push) {
            ASSERT_EQ(result.boxIndex, static_cast<std::int32_t>(c.box));
        }
        (void)applyStep(cells, result, step.posX, step.posY);
    }
    EXPECT_EQ(cells.box[c.box], c.target);
    std::vector<PosObject> after = cells.box;
    after.erase(after.begin() + static_cast<std::ptrdiff_t>(c.box));
    EXPECT_EQ(after, others);
}

INSTANTIATE_TEST_SUITE_P(Board, PushPathTest, ::testing::ValuesIn(kPushes),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ck
