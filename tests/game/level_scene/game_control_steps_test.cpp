/*
 * Checks how the keeper steps and pushes on small text boards: single steps, held directions,
 * presses made during a step, the pause and the end of a stage. A step changes the logical cells,
 * moveNumber and listUndo when it starts, then takes 0.2 s to carry the pieces across while isMove
 * is true. Tests therefore look either in the middle of a step, after a few ticks, or at rest,
 * after settle. Tables hold the cases that differ only in board and input.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/level_scene/board_test_support.hpp"

namespace ck {
namespace {

using test::Board;
using test::BoardOptions;
using Rows = std::vector<std::string>;

struct StepCase {
    const char* name;
    Rows start;
    std::string letters;  // each pressed and released, then left to finish
    Rows end;
    // Counts the steps taken, not the letters pressed. "GridEdge" presses "rr" on a row three
    // cells wide: the first step reaches column 2, the second would leave the grid and is refused,
    // so the count is 1.
    std::int32_t moves;
    // Cells blocked in addition to the walls in start. They read back as '#', so end shows a wall
    // that start lacks: {2, 1} turns "#@  #" into "#@# #".
    std::vector<PosObject> inviWalls = {};
};

// Walls all round: a space before a row's first '#' would be a wall, not floor.
const StepCase kSteps[] = {
    {"Walk", {"#####", "#@  #", "#####"}, "r", {"#####", "# @ #", "#####"}, 1},
    {"WalkBack", {"#####", "#@  #", "#####"}, "rl", {"#####", "#@  #", "#####"}, 2},
    {"Push", {"######", "#@$  #", "######"}, "r", {"######", "# @$ #", "######"}, 1},
    {"BlockedByWall", {"####", "#@ #", "####"}, "l", {"####", "#@ #", "####"}, 0},
    {"BlockedBySecondBox", {"######", "#@$$ #", "######"}, "r", {"######", "#@$$ #", "######"}, 0},
    {"BoxBlockedByWall", {"#####", "#@$#", "#####"}, "r", {"#####", "#@$##", "#####"}, 0},
    {"BlockedByInvisibleWall", {"#####", "#@  #", "#####"}, "r", {"#####", "#@# #", "#####"}, 0, {{2, 1}}},
    {"BoxBlockedByInvisibleWall",
     {"######", "#@$  #", "######"},
     "r",
     {"######", "#@$# #", "######"},
     0,
     {{3, 1}}},
    {"GridEdge", {"#@ "}, "rr", {"# @"}, 1},
    {"BoxAgainstGridEdge", {"# @$"}, "r", {"# @$"}, 0},
    {"SkippedCell", {"#@-  #"}, "r", {"#@-  #"}, 0},
    {"BoxOntoSkippedCell", {"#@$-  #"}, "r", {"#@$-  #"}, 0},
    {"PushOntoGoal", {"#######", "#@$. .#", "#######"}, "r", {"#######", "# @* .#", "#######"}, 1},
    {"PushOffGoal", {"#######", "#@* ..#", "#######"}, "r", {"#######", "# +$..#", "#######"}, 1},
    {"WalkOverGoal", {"#####", "#@. #", "#$. #", "#####"}, "rr", {"#####", "# .@#", "#$. #", "#####"}, 2},
    {"PushAroundCorner",
     {"######", "#@   #", "# $  #", "#   .#", "######"},
     "drrd",
     {"######", "#    #", "#   $#", "#  @.#", "######"},
     4},
};

class StepTest : public ::testing::TestWithParam<StepCase> {};

// One table serves for accepted and refused steps, because an accepted step adds exactly one to
// moveNumber and one entry to listUndo, and a refused one adds neither. The same number can then
// be checked against the counter, the history and the text on screen.
TEST_P(StepTest, MovesAsTheRulesSay) {
    const StepCase& c = GetParam();
    Board board({.rows = c.start, .inviWalls = c.inviWalls});
    // For "PushAroundCorner", "drrd" goes down to (1, 2), pushes the box from 2 to 3 and then to
    // 4, and steps down to (3, 3): four moves, two of them pushes.
    board.move(c.letters);
    EXPECT_EQ(board.rows(), c.end);
    EXPECT_EQ(board.control().moveNumber, c.moves);
    EXPECT_EQ(board.control().listUndo.size(), static_cast<std::size_t>(c.moves));
    EXPECT_FALSE(board.control().isMove);
    EXPECT_TRUE(board.piecesOnTheirCells());
    EXPECT_TRUE(board.boxesUnderTheirContainer());
    EXPECT_EQ(board.text(board.manager().moves), std::to_string(c.moves));
}

// The prefix makes this suite Board/StepTest, apart from the plain StepTest tests below, which
// take no parameter.
INSTANTIATE_TEST_SUITE_P(Board, StepTest, ::testing::ValuesIn(kSteps),
                         [](const auto& p) { return std::string(p.param.name); });

// A step has to be refused before any of its effects: had the keeper turned or a sound started
// first, the facing or the audio events would show it, even with every piece still in place.
TEST(StepTest, RefusedStepChangesNothingAtAll) {
    Board board({.rows = {"#####", "#@$#", "#####"}});
    const Quat before = board.facing();
    board.move("rr");  // the box is against a wall
    EXPECT_EQ(board.facing(), before);
    EXPECT_EQ(board.control().moveNumber, 0);
    EXPECT_TRUE(board.audio->drainEvents().empty());
}

TEST(StepTest, PushesRecordTheirKindAndSwitchThePictureAtOnce) {
    Board board({.rows = {"########", "#@* . .#", "########"}});
    board.press('r');
    board.release();
    // The picture changes as the step starts, not when it ends.
    EXPECT_EQ(board.sprite(board.box(0).objectId()), board.manager().boxOutPoint);
    EXPECT_TRUE(board.control().isMove);
    EXPECT_EQ(board.animation(), "push");
    board.settle();
    ASSERT_EQ(board.control().listUndo.size(), 1u);
    // The style tells where the box stood before the push, the opposite of the picture it now has.
    // Here it leaves the goal at 2 for the floor at 3; the next push, from 3 to the goal at 4,
    // records WithBoxOutPoint.
    EXPECT_EQ(board.control().listUndo[0].style, UndoStyle::WithBoxInPoint);
    EXPECT_EQ(board.control().listUndo[0].indexBox, 0);
    // The keeper's cell before the step, which is where an undo has to return it.
    EXPECT_EQ(board.control().listUndo[0].posX, 1);

    board.move("r");
    EXPECT_EQ(board.sprite(board.box(0).objectId()), board.manager().boxInPoint);
    EXPECT_EQ(board.control().listUndo.back().style, UndoStyle::WithBoxOutPoint);
    EXPECT_FALSE(board.control().endGame);  // one goal is still free
    const auto events = board.audio->drainEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "play effect push vol=1 loop=0"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "play effect exhale vol=1 loop=0"), events.end());
}

TEST(StepTest, FacingFollowsEachDirection) {
    struct Facing {
        char letter;
        Quat expected;
    };
    // The turn is about z alone, so x and y stay 0 and direction carries just z and w. The
    // comparison is exact: 0.7 must be the very value the controller uses, not a closer root of
    // one half.
    const Facing kFacings[] = {
        {'u', {0, 0, 0, 1}}, {'d', {0, 0, 1, 0}}, {'r', {0, 0, 0.7f, 0.7f}}, {'l', {0, 0, -0.7f, 0.7f}}};
    for (const Facing& f : kFacings) {
        // A new board for each direction, so no turn builds on the one before.
        Board board({.rows = {"#####", "#   #", "# @ #", "#   #", "#####"}});
        board.move(std::string(1, f.letter));
        EXPECT_EQ(board.facing(), f.expected) << f.letter;
        EXPECT_EQ(board.control().direction[0], f.expected.z) << f.letter;
        EXPECT_EQ(board.control().direction[1], f.expected.w) << f.letter;
    }
}

TEST(StepTest, HeldDirectionWalksCellByCellAndStopsBeforeTheWall) {
    Board board({.rows = {"#######", "#@    #", "#######"}});
    board.press('r');
    // Four free cells: each step starts the moment the one before ends, 0.2 s apiece.
    board.wait(0.2f * 4);
    EXPECT_EQ(board.keeper().transX, 5);
    EXPECT_FALSE(board.control().isMove);
    EXPECT_EQ(board.control().moveNumber, 4);
    EXPECT_EQ(board.control().listUndo.size(), 4u);
    EXPECT_EQ(board.control().moveH, 1);  // still held, just blocked
    // Five more steps would fit into this second, yet the held key must neither move the keeper
    // nor add to the count.
    board.wait(1);
    EXPECT_EQ(board.control().moveNumber, 4);
    EXPECT_TRUE(board.piecesOnTheirCells());
}

TEST(StepTest, HeldWalkStopsBeforeABoxThatCannotMove) {
    Board board({.rows = {"########", "#@   $$#", "########"}});
    board.press('r');
    // The keeper needs three steps, 0.6 s, to reach column 4. The rest of the three seconds shows
    // that the pair of boxes holds it for good.
    board.wait(3);
    EXPECT_EQ(board.rows(), (Rows{"########", "#   @$$#", "########"}));
    EXPECT_EQ(board.control().moveNumber, 3);
}

TEST(StepTest, ReleaseDuringAStepFinishesItAndStops) {
    Board board({.rows = {"######", "#@   #", "######"}});
    board.press('r');
    // Three ticks leave the first step unfinished, so the release falls inside it. Without the
    // release, the following second would carry the keeper on to the wall.
    board.tick(3);
    board.release();
    board.wait(1);
    EXPECT_EQ(board.keeper().transX, 2);
    EXPECT_EQ(board.control().moveNumber, 1);
}

TEST(StepTest, DirectionChangedDuringAStepTakesOverWhenItEnds) {
    Board board({.rows = {"#######", "#  @  #", "#######"}});
    board.press('r');
    board.tick(4);
    board.press('l');  // during the step: only the held direction changes
    EXPECT_EQ(board.keeper().transX, 4);
    EXPECT_EQ(board.control().moveNumber, 1);
    // The wait runs past the end of the right step and into the left one. transX is already back
    // at 3 although isMove is still true, since the cell changes as a step starts.
    board.wait(0.2f);  // the right step ends and the left one begins at once
    EXPECT_EQ(board.keeper().transX, 3);
    EXPECT_TRUE(board.control().isMove);
    board.release();
    board.settle();
    EXPECT_EQ(board.keeper().transX, 3);
    EXPECT_EQ(board.control().moveNumber, 2);
    EXPECT_EQ(board.facing(), (Quat{0, 0, -0.7f, 0.7f}));
}

// A press during a step is remembered and played when the step ends: only the newest one, and
// never a release.
struct QueueCase {
    const char* name;
    std::function<void(Board&)> input;  // starts at rest on kQueueRoom
    Rows end;
    // The count left at the end, so an undone step is taken off:
    // "PressDuringAnUndoStepPlaysAfterIt" goes to 1, back to 0, and to 1 again.
    std::int32_t moves;
};

// One free row above and below the keeper and two free cells on each side: a second step up meets
// the wall, while two steps sideways still fit.
const Rows kQueueRoom{"#######", "#     #", "#  @  #", "#     #", "#######"};

// Pressed and let go at once, as a quick tap or key press does.
void tapDirection(Board& board, char letter) {
    // Letting go at once leaves no direction held, so a further step can only come from the
    // remembered press.
    board.press(letter);
    board.release();
}

const QueueCase kQueues[] = {
    {"SecondPressPlaysWhenTheStepEnds",
     [](Board& b) {
         tapDirection(b, 'r');
         b.tick(3);
         tapDirection(b, 'u');
     },
     {"#######", "#   @ #", "#     #", "#     #", "#######"},
     2},
    {"NewestPressReplacesTheOneBefore",
     [](Board& b) {
         tapDirection(b, 'r');
         b.tick(2);
         tapDirection(b, 'u');
         b.tick(2);
         tapDirection(b, 'd');
     },
     {"#######", "#     #", "#     #", "#   @ #", "#######"},
     2},
    {"ReleasingAHeldDirectionQueuesNothing",
     [](Board& b) {
         b.press('r');
         // 0.3 s covers one whole step and half of the next, which is why two moves are expected
         // after the release.
         b.wait(0.3f);  // the second step is under way
         b.release();
     },
     {"#######", "#     #", "#    @#", "#     #", "#######"},
     2},
    {"HeldPressWalksOnAfterItsQueuedStep",
     [](Board& b) {
         tapDirection(b, 'u');
         b.tick(3);
         b.press('l');
         b.wait(0.5f);  // the queued step and the next one, held
         b.release();
     },
     {"#######", "#@    #", "#     #", "#     #", "#######"},
     3},
    {"RefusedQueuedStepChangesNothing",
     [](Board& b) {
         tapDirection(b, 'u');
         b.tick(3);
         tapDirection(b, 'u');  // into the wall
     },
     {"#######", "#  @  #", "#     #", "#     #", "#######"},
     1},
    {"PressDuringAnUndoStepPlaysAfterIt",
     [](Board& b) {
         b.move("r");
         b.control().UndoClick();
         // Ends the hold that UndoClick began; otherwise the undo could go on repeating.
         b.control().CheckEnter();
         b.tick(3);
         tapDirection(b, 'd');
     },
     {"#######", "#     #", "#     #", "#  @  #", "#######"},
     1},
    {"ResetForgetsTheQueuedPress",
     [](Board& b) {
         tapDirection(b, 'r');
         b.tick(3);
         tapDirection(b, 'd');
         b.control().ResetInStage();
     },
     kQueueRoom,
     0},
};

class QueuedStepTest : public ::testing::TestWithParam<QueueCase> {};

TEST_P(QueuedStepTest, PlaysTheNewestPressOnceTheBoardIsFree) {
    Board board({.rows = kQueueRoom});
    GetParam().input(board);
    board.settle();
    // Time for two more steps after the board has come to rest, so an unwanted extra step would
    // still change the result.
    board.wait(0.5f);
    EXPECT_EQ(board.rows(), GetParam().end);
    EXPECT_EQ(board.control().moveNumber, GetParam().moves);
    EXPECT_EQ(board.control().listUndo.size(), static_cast<std::size_t>(GetParam().moves));
    EXPECT_FALSE(board.control().isMove);
    EXPECT_TRUE(board.piecesOnTheirCells());
}

INSTANTIATE_TEST_SUITE_P(Board, QueuedStepTest, ::testing::ValuesIn(kQueues),
                         [](const auto& param) { return std::string(param.param.name); });

// The pause panel's hold: the step under way stops where it is and ends once play resumes.
TEST(StepTest, PausedStepStopsWhereItIsAndEndsAfterResume) {
    Board board({.rows = kQueueRoom});
    board.press('r');
    board.release();
    board.tick(3);
    board.control().setPaused(true);
    // The drawn position is compared because the logical cell has changed already and could not
    // show whether the pause holds the movement.
    const Vec3 at = board.localPosition(board.keeper());
    board.wait(1);
    EXPECT_EQ(board.localPosition(board.keeper()), at);
    EXPECT_TRUE(board.control().isMove);
    board.control().setPaused(false);
    board.settle();
    EXPECT_FALSE(board.control().isMove);
    EXPECT_EQ(board.control().moveNumber, 1);
    EXPECT_TRUE(board.piecesOnTheirCells());
}

TEST(StepTest, LastGoalCoveredEndsTheStageAndTakesNoMorePresses) {
    Board board({.rows = {"######", "#@$. #", "######"}, .solution = "r"});
    board.press('r');
    board.release();
    EXPECT_TRUE(board.control().endGame);  // known as the push starts
    board.settle();
    // isMove stays true after the winning push although the board has settled. A stage that has
    // ended is the exception to the rule that a board at rest has isMove false.
    EXPECT_TRUE(board.control().isMove);
    EXPECT_EQ(board.animation(), "recovery");
    EXPECT_TRUE(board.active(board.control().panelHint));
    const auto events = board.audio->drainEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "play effect exhale vol=1 loop=0"), events.end());
    board.move("l");
    EXPECT_EQ(board.control().moveNumber, 1);
    EXPECT_EQ(board.rows(), (Rows{"######", "# @* #", "######"}));
}

// The box at 5 never reaches a goal. Only the goals are counted, so covering the single one at 3
// is enough.
TEST(StepTest, MoreBoxesThanGoalsEndsWhenEveryGoalIsCovered) {
    Board board({.rows = {"#######", "#@$. $#", "#######"}});
    board.move("r");
    EXPECT_TRUE(board.control().endGame);
}

// With no goals, "every goal is covered" would hold for an empty set and end the stage on the
// first push. That case must be kept out.
TEST(StepTest, StageWithoutGoalsNeverEnds) {
    Board board({.rows = {"######", "#@$  #", "######"}});
    board.move("rr");
    EXPECT_FALSE(board.control().endGame);
    EXPECT_EQ(board.control().moveNumber, 2);
}

}  // namespace
}  // namespace ck
