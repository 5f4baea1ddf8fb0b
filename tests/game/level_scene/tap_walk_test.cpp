#include "game/level_scene/tap_walk.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "game/level_scene/deadlock_mark.hpp"
#include "game/level_scene/board_test_support.hpp"

namespace ck {
namespace {

using test::Board;
using Rows = std::vector<std::string>;

// The board fixture with the scene's walk and mark components.
struct Helped {
    explicit Helped(Rows rows, std::vector<std::pair<std::string, std::int32_t>> saved = {},
                    std::string solution = {})
        : board({.rows = std::move(rows), .solution = std::move(solution), .saved = std::move(saved)}) {
        World& w = board.world();
        walk = &w.at(w.create("TapWalk")).addComponent<TapWalk>();
        mark = &w.at(w.create("DeadlockMark")).addComponent<DeadlockMark>();
        board.tick();
    }
    // Until the walk and its last step are over.
    void finish() {
        for (int i = 0; i < 3000 && (walk->walking() || board.busy()); ++i) board.tick();
    }
    Board board;
    TapWalk* walk = nullptr;
    DeadlockMark* mark = nullptr;
};

struct WalkCase {
    const char* name;
    Rows start;
    std::vector<PosObject> taps;  // each left to finish
    Rows end;
    std::int32_t moves;
};

const WalkCase kWalks[] = {
    {"Reachable",
     {"######", "#@   #", "# ## #", "#    #", "######"},
     {{4, 3}},
     {"######", "#    #", "# ## #", "#   @#", "######"},
     5},
    {"Unreachable", {"######", "#@#  #", "######"}, {{4, 1}}, {"######", "#@#  #", "######"}, 0},
    {"AroundABox", {"#####", "#@$ #", "#   #", "#####"}, {{3, 1}}, {"#####", "# $@#", "#   #", "#####"}, 4},
    {"BoxesCloseTheWay",
     {"######", "#@$  #", "##$###", "#.. .#", "######"},
     {{4, 1}},
     {"######", "#@$  #", "##$###", "#.. .#", "######"},
     0},
    {"PushToTarget",
     {"######", "#@   #", "# $  #", "#   .#", "######"},
     {{2, 2}, {4, 3}},
     {"######", "#    #", "#   @#", "#   *#", "######"},
     6},
    {"ChosenBoxLetGo",
     {"#####", "#@$.#", "#   #", "#####"},
     {{2, 1}, {2, 1}, {3, 2}},
     {"#####", "# $.#", "#  @#", "#####"},
     3},
    {"NoPushPathWalksThere",
     {"######", "#@$  #", "#  . #", "######"},
     {{2, 1}, {1, 2}},
     {"######", "# $  #", "#@ . #", "######"},
     1},
};

class TapWalkTest : public ::testing::TestWithParam<WalkCase> {};

// Every step a normal step: one move and one undo entry each, the pieces on their cells after.
TEST_P(TapWalkTest, PlaysThePathAsOrdinarySteps) {
    const WalkCase& c = GetParam();
    Helped h(c.start);
    for (const PosObject& tap : c.taps) {
        h.walk->tapCell(tap);
        h.finish();
    }
    EXPECT_EQ(h.board.rows(), c.end);
    EXPECT_EQ(h.board.control().moveNumber, c.moves);
    EXPECT_EQ(h.board.control().listUndo.size(), static_cast<std::size_t>(c.moves));
    EXPECT_TRUE(h.board.piecesOnTheirCells());
    EXPECT_TRUE(h.board.boxesUnderTheirContainer());
}

INSTANTIATE_TEST_SUITE_P(Board, TapWalkTest, ::testing::ValuesIn(kWalks),
                         [](const auto& param) { return std::string(param.param.name); });

struct InterruptCase {
    const char* name;
    std::function<void(Helped&)> interrupt;  // after the walk's first step has started
    Rows end;
    std::int32_t moves;
};

const Rows kCorridor = {"########", "#@     #", "########"};

const InterruptCase kInterrupts[] = {
    // A finger on a direction during the walk's step: once that step ends, the finger's direction
    // is what the board follows.
    {"DirectionHeld",
     [](Helped& h) {
         h.board.press('l');
         h.board.wait(0.3f);
         h.board.release();
     },
     {"########", "#@     #", "########"},
     2},
    {"NewTap",
     [](Helped& h) {
         h.walk->tapCell({1, 1});
     },
     {"########", "#@     #", "########"},
     2},
    {"Undo",
     [](Helped& h) {
         h.board.settle();
         h.board.undoOnce();
     },
     {"########", "#@     #", "########"},
     0},
    {"Reset",
     [](Helped& h) {
         h.board.settle();
         h.board.control().ResetInStage();
     },
     {"########", "#@     #", "########"},
     0},
};

class TapWalkInterruptTest : public ::testing::TestWithParam<InterruptCase> {};

TEST_P(TapWalkInterruptTest, StopsBetweenSteps) {
    const InterruptCase& c = GetParam();
    Helped h(kCorridor);
    h.walk->tapCell({6, 1});
    h.board.tick();  // the first step starts
    ASSERT_TRUE(h.board.control().isMove);
    c.interrupt(h);
    h.finish();
    EXPECT_FALSE(h.walk->walking());
    EXPECT_EQ(h.board.rows(), c.end);
    EXPECT_EQ(h.board.control().moveNumber, c.moves);
    EXPECT_EQ(h.board.control().listUndo.size(), static_cast<std::size_t>(c.moves));
}

INSTANTIATE_TEST_SUITE_P(Board, TapWalkInterruptTest, ::testing::ValuesIn(kInterrupts),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TapWalkSettingTest, OffMeansTapsDoNothing) {
    Helped h(kCorridor, {{"tapWalk1", 0}});
    h.walk->tapCell({6, 1});
    h.finish();
    EXPECT_EQ(h.board.control().moveNumber, 0);
}

// While a skill is aimed the floor's taps belong to the skill: no walk starts.
TEST(TapWalkSettingTest, AimedSkillTakesTheTap) {
    Helped h(kCorridor);
    h.board.control().Skill(1);
    h.walk->tapCell({6, 1});
    h.finish();
    EXPECT_EQ(h.board.control().moveNumber, 0);
    EXPECT_FALSE(h.walk->takesPointer());
}

// Taps follow whether a skill is being chosen now: once its panel is closed, however it closed,
// a tap walks again (typeSkill keeps the last kind chosen).
struct AfterSkillCase {
    const char* name;
    std::function<void(Helped&)> useAndClose;
};

const AfterSkillCase kAfterSkill[] = {
    {"BombCancelled",
     [](Helped& h) {
         h.board.control().Skill(0);
         h.board.wait(0.6f);
         h.board.control().ButtonNoSKill();
     }},
    {"TeleportCancelled",
     [](Helped& h) {
         h.board.control().Skill(1);
         h.board.wait(0.6f);
         h.board.control().ButtonNoSKill();
     }},
    {"HintPlayedThenReplayed",
     [](Helped& h) {
         h.board.control().Skill(2);
         h.board.wait(0.6f);
         h.board.control().ButtonYesSkill();
         h.board.settle();
         ASSERT_TRUE(h.board.control().endGame);
         h.board.manager().RestartGame();
     }},
};

class TapWalkAfterSkillTest : public ::testing::TestWithParam<AfterSkillCase> {};

TEST_P(TapWalkAfterSkillTest, TapsWalkAgainOnceThePanelIsClosed) {
    Helped h({"#######", "#@$.  #", "#     #", "#######"}, {}, "R");
    GetParam().useAndClose(h);
    h.board.wait(0.6f);
    EXPECT_FALSE(h.board.control().choosingSkill());
    EXPECT_NE(h.board.control().typeSkill, -1);
    EXPECT_TRUE(h.walk->takesPointer());
    h.walk->tapCell({5, 2});
    h.finish();
    EXPECT_EQ(h.board.rows(), (Rows{"#######", "# $.  #", "#    @#", "#######"}));
}

INSTANTIATE_TEST_SUITE_P(Skills, TapWalkAfterSkillTest, ::testing::ValuesIn(kAfterSkill),
                         [](const auto& param) { return std::string(param.param.name); });

// A swipe is a press held until the pointer is lifted.
TEST(TapWalkSwipeTest, SwipeIsOnePressAndHoldWalksOn) {
    Helped h(kCorridor);
    h.walk->drag({10, 0});  // not far enough yet
    h.board.tick();
    EXPECT_EQ(h.board.control().moveNumber, 0);
    h.walk->drag({50, 4});
    h.walk->endDrag();
    h.finish();
    EXPECT_EQ(h.board.control().moveNumber, 1);

    h.walk->drag({60, 0});
    h.board.wait(0.5f);  // still held: the keeper walks on
    h.walk->endDrag();
    h.finish();
    EXPECT_GE(h.board.control().moveNumber, 3);
    EXPECT_EQ(h.board.control().listUndo.size(), static_cast<std::size_t>(h.board.control().moveNumber));
}

// The mark comes with the push that strands a box and goes with its undo.
TEST(DeadlockMarkTest, ShownWhenStuckClearedByUndo) {
    Helped h({"#######", "#     #", "#@$  .#", "#     #", "#######"});
    h.board.tick();
    EXPECT_FALSE(h.mark->marked(0));
    h.board.move("dru");  // the box up against the top wall, which has no goal
    h.board.tick();
    EXPECT_TRUE(h.mark->marked(0));
    h.board.undoOnce();
    h.board.tick();
    EXPECT_FALSE(h.mark->marked(0));
    h.board.move("u");
    h.board.tick();
    EXPECT_TRUE(h.mark->marked(0));
    h.board.control().ResetInStage();
    h.board.settle();
    h.board.tick();
    EXPECT_FALSE(h.mark->marked(0));
}

TEST(DeadlockMarkTest, NeverBlocksAndCanBeTurnedOff) {
    Helped h({"#######", "#     #", "#@$  .#", "#     #", "#######"}, {{"deadlockMark1", 0}});
    h.board.move("dru");
    h.board.tick();
    EXPECT_FALSE(h.mark->marked(0));
    EXPECT_EQ(h.board.control().moveNumber, 3);
}

}  // namespace
}  // namespace ck
