#include <gtest/gtest.h>

#include "game/level_scene/board_test_support.hpp"

namespace ck {
namespace {

using test::Board;
using Rows = std::vector<std::string>;

const Rows kStage{"########", "#@ $  .#", "#      #", "########"};
const std::string kSolution = "rRRR";  // the pushes in capitals, as the common notation writes them

void acceptHint(Board& board) {
    board.control().Skill(2);
    board.wait(0.6f);
    board.control().ButtonYesSkill();
}

TEST(HintTest, PlaysTheSolutionFromTheStartToASolvedEnd) {
    Board board({.rows = kStage, .solution = kSolution, .stage = 6});
    board.move("dr");  // an attempt the hint discards
    ASSERT_EQ(board.saved("_numberHint"), 1);
    acceptHint(board);
    EXPECT_EQ(board.saved("_numberHint"), 0);
    EXPECT_EQ(board.text(board.manager().numberHint), "0");
    EXPECT_EQ(board.rows(), kStage);
    EXPECT_EQ(board.control().moveNumber, 0);
    EXPECT_TRUE(board.control().listUndo.empty());
    EXPECT_TRUE(board.active(board.control().panelHint));
    EXPECT_FALSE(board.active(board.control().hintIndicator()));
    const auto events = board.audio->drainEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "play effect hint vol=1 loop=0"), events.end());

    board.wait(0.95f);
    EXPECT_EQ(board.keeper().transX, 1);  // the playback waits a second
    board.wait(0.1f);
    EXPECT_EQ(board.keeper().transX, 2);
    EXPECT_EQ(board.control().moveNumber, 1);

    // Every touch meant for the board goes to the overlay meanwhile.
    EXPECT_EQ(board.engine.ui().raycast(board.control().cellCentre(2, 2)), board.control().panelHint);

    board.wait(0.5f);  // the first push: the box rides along, then goes back to its container
    EXPECT_EQ(board.animation(), "push");
    board.settle();
    EXPECT_TRUE(board.control().endGame);
    EXPECT_EQ(board.rows(), (Rows{"########", "#    @*#", "#      #", "########"}));
    EXPECT_EQ(board.control().moveNumber, 4);
    EXPECT_EQ(board.text(board.manager().moves), "4");
    EXPECT_EQ(board.control().numberStar, 3);
    EXPECT_TRUE(board.control().listUndo.empty());  // the playback records nothing
    EXPECT_TRUE(board.boxesUnderTheirContainer());
    EXPECT_TRUE(board.piecesOnTheirCells());
    EXPECT_EQ(board.animation(), "recovery");
    EXPECT_EQ(board.saved("_starInStage6"), 3);
    EXPECT_EQ(board.saved("_bestMoveInStage6"), 4);
    EXPECT_TRUE(board.active(board.control().panelHint));
}

// A tap on the overlay plays the steps to come four times as fast; a second tap, and every new
// playback, goes back to their own pace. Before the hint there is nothing to speed up.
TEST(HintTest, FasterPlaybackOnRequest) {
    struct Case {
        const char* what;
        int taps;
        bool solvedSoon;  // within a second of the first step, at 0.5 s a step, needs 4x
    };
    const Case cases[] = {{"own pace", 0, false}, {"sped up", 1, true}, {"sped up and back", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board({.rows = kStage, .solution = kSolution, .stage = 6});
        board.control().TogglePlaybackSpeed();  // no playback yet
        EXPECT_EQ(board.control().playbackSpeed, 1.0f);
        acceptHint(board);
        board.wait(1.05f);  // the first step under way
        for (int i = 0; i < c.taps; ++i) board.control().TogglePlaybackSpeed();
        EXPECT_EQ(board.text(board.control().textPlaybackSpeed),
                  c.taps == 1 ? "4x speed - tap for normal" : "Tap to play 4x faster");
        board.wait(1.0f);
        EXPECT_EQ(board.control().endGame, c.solvedSoon);
        board.settle();
        EXPECT_TRUE(board.control().endGame);
        EXPECT_EQ(board.rows(), (Rows{"########", "#    @*#", "#      #", "########"}));
    }
}

// The overlay stays up under the end panel to keep touches off the board, but its speed bar is the
// playback's: an empty bar, or the last playback's words, must not show beside the end panel.
TEST(HintTest, TheSpeedBarShowsOnlyWhileAPlaybackRuns) {
    for (const bool byHint : {false, true}) {
        SCOPED_TRACE(byHint ? "solved by the hint" : "solved by the player");
        Board board({.rows = kStage, .solution = kSolution, .stage = 6});
        EXPECT_FALSE(board.active(board.control().playbackSpeedBar));
        if (byHint) {
            acceptHint(board);
            EXPECT_TRUE(board.active(board.control().playbackSpeedBar));
        } else {
            board.move("rrrr");
        }
        board.settle();
        ASSERT_TRUE(board.control().endGame);
        EXPECT_TRUE(board.active(board.control().panelHint));
        EXPECT_FALSE(board.active(board.control().playbackSpeedBar));
    }
}

TEST(HintTest, ThePlaybacksPushesCountAndTheAttemptsGo) {
    Board board({.rows = kStage, .solution = kSolution});
    board.move("rr");
    ASSERT_EQ(board.control().pushNumber, 1);
    acceptHint(board);
    board.settle();
    ASSERT_TRUE(board.control().endGame);
    EXPECT_EQ(board.control().pushNumber, 3);
    EXPECT_EQ(board.saved("_bestPushInStage0"), 3);
}

TEST(HintTest, KeepsABetterBestMove) {
    Board board({.rows = kStage, .solution = kSolution, .saved = {{"_bestMoveInStage0", 3}}});
    acceptHint(board);
    board.settle();
    EXPECT_EQ(board.saved("_bestMoveInStage0"), 3);
}

// Steps from where the player stands that stop fitting after a push and a walk (the third runs
// into the wall): the board stays where they led, and undo takes back exactly what was played and
// then the player's own step, whether the steps played out or the playback was finished at once.
TEST(HintTest, APlaybackFromHereThatStopsShortLeavesAHistoryUndoCanFollow) {
    for (const bool finishAtOnce : {false, true}) {
        SCOPED_TRACE(finishAtOnce ? "finished at once" : "played out");
        Board board({.rows = kStage, .solution = kSolution});
        board.move("r");
        board.control().HintFromHere({{1, 0}, {0, 1}, {0, 1}});
        if (finishAtOnce) board.control().finishPlayback();
        board.settle();
        const Rows stoppedAt{"########", "#   $ .#", "#  @   #", "########"};
        ASSERT_EQ(board.rows(), stoppedAt);
        EXPECT_FALSE(board.control().isMove) << "the board answers the player again";
        EXPECT_EQ(board.control().moveNumber, 3);
        EXPECT_EQ(board.control().pushNumber, 1);
        board.undoOnce();
        EXPECT_EQ(board.rows(), (Rows{"########", "#  @$ .#", "#      #", "########"}));
        board.undoOnce();
        EXPECT_EQ(board.rows(), (Rows{"########", "# @$  .#", "#      #", "########"}));
        EXPECT_EQ(board.control().pushNumber, 0);
        board.undoOnce();
        EXPECT_EQ(board.rows(), kStage);
        EXPECT_EQ(board.control().moveNumber, 0);
        EXPECT_TRUE(board.control().listUndo.empty());
        EXPECT_TRUE(board.piecesOnTheirCells());
    }
}

struct UnusableCase {
    const char* name;
    std::string solution;
};

// No letters at all, letters into a wall, and letters that stop short of solving: nothing of the
// attempt is lost, no item is spent, and no solve is reported.
const UnusableCase kUnusable[] = {
    {"NoLetters", "x"}, {"Empty", ""}, {"IntoAWall", "ll"}, {"StopsShort", "rr"}};

class UnusableHintTest : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableHintTest, SpendsNothingAndKeepsTheAttempt) {
    Board board({.rows = kStage, .solution = GetParam().solution});
    board.move("d");
    const Rows rows = board.rows();
    acceptHint(board);
    board.wait(3);
    EXPECT_EQ(board.saved("_numberHint"), 1);
    EXPECT_EQ(board.rows(), rows);
    EXPECT_EQ(board.control().moveNumber, 1);
    EXPECT_FALSE(board.active(board.control().panelHint));
    EXPECT_FALSE(board.control().endGame);
    board.move("u");  // the board still answers
    EXPECT_EQ(board.control().moveNumber, 2);
}

INSTANTIATE_TEST_SUITE_P(Hint, UnusableHintTest, ::testing::ValuesIn(kUnusable),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(HintTest, ResetDuringTheWaitCancelsThePlayback) {
    Board board({.rows = kStage, .solution = kSolution});
    acceptHint(board);
    board.wait(0.5f);
    board.manager().RestartGame();
    EXPECT_FALSE(board.active(board.control().panelHint));
    board.move("d");  // the player takes the board back
    board.wait(3);
    EXPECT_EQ(board.rows(), (Rows{"########", "#  $  .#", "#@     #", "########"}));
    EXPECT_EQ(board.control().moveNumber, 1);
    EXPECT_FALSE(board.control().endGame);
}

TEST(HintTest, ResetDuringThePlaybackEndsIt) {
    Board board({.rows = kStage, .solution = kSolution});
    acceptHint(board);
    board.wait(1.7f);  // the second step is under way
    board.manager().RestartGame();
    board.wait(3);
    EXPECT_EQ(board.rows(), kStage);
    EXPECT_EQ(board.control().moveNumber, 0);
    EXPECT_FALSE(board.control().isMove);
    // The playback held no direction, so nothing takes its last step for a held control.
    EXPECT_EQ(board.control().moveH, 0);
    EXPECT_EQ(board.control().moveV, 0);
    EXPECT_TRUE(board.boxesUnderTheirContainer());
    EXPECT_TRUE(board.piecesOnTheirCells());
    EXPECT_EQ(board.saved("_starInStage0"), 1);  // no result was saved
}

TEST(HintTest, PauseHoldsThePlaybackMidStepAndContinueTakesItOn) {
    Board board({.rows = kStage, .solution = kSolution});
    acceptHint(board);
    board.wait(1.7f);  // the second step is under way
    const Vec3 at = board.localPosition(board.keeper());
    board.manager().PauseGameAds();
    board.wait(3);
    EXPECT_EQ(board.control().moveNumber, 2);
    EXPECT_EQ(board.localPosition(board.keeper()), at);
    EXPECT_FALSE(board.control().endGame);
    board.manager().Countinue();
    board.settle();
    EXPECT_TRUE(board.control().endGame);
    EXPECT_EQ(board.control().moveNumber, 4);
    EXPECT_TRUE(board.piecesOnTheirCells());
}

TEST(HintTest, ReplayFromThePausePanelEndsThePlaybackAndThePause) {
    Board board({.rows = kStage, .solution = kSolution});
    acceptHint(board);
    board.wait(1.7f);
    board.manager().PauseGameAds();
    board.wait(1);
    board.manager().RestartGame();
    board.wait(3);
    EXPECT_EQ(board.rows(), kStage);
    EXPECT_FALSE(board.control().paused());
    EXPECT_EQ(board.at(board.visual()).getComponent<SkeletonAnimation>()->timeScale, 1.0f)
        << "the keeper is not left frozen";
    board.move("d");
    EXPECT_EQ(board.control().moveNumber, 1);
}

}  // namespace
}  // namespace ck
