/*
 * Plays a one-box stage through the test Board to check how the player's best run is saved,
 * replayed and offered again. Moves, undos and hints drive the controller, and the outcome is read
 * back from the saved numbers, the stored run text, the board's rows and the labels. A run is a
 * string of direction letters in which a capital marks a step that pushes a box, and it is stored
 * under its own key beside the best-move count. Playback advances as a test waits, so the waits
 * are sums of step times and follow the playback pace.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "game/level_scene/board_test_support.hpp"

namespace ck {
namespace {

using test::Board;
using Rows = std::vector<std::string>;
using Playback = GameControl::Playback;

// The keeper starts at column 1, the box at column 3 and the goal at column 6 of the same row. One
// step and three pushes solve it, leaving the keeper at column 5 and the box at 6, as in kSolved.
const Rows kStage{"########", "#@ $  .#", "#      #", "########"};
const Rows kSolved{"########", "#    @*#", "#      #", "########"};
const std::string kSolution = "rrrr";
// The digit is the stage index the boards here are built with, so it has to change together with
// .stage.
constexpr const char* kRunKey = "_bestRunInStage2";

// Asking and accepting are 0.6 s apart. The solve is not awaited here, so callers settle the board
// before they read the outcome.
void acceptHint(Board& board) {
    board.control().Skill(SkillKind::Hint);
    board.wait(0.6f);
    board.control().ButtonYesSkill();
}

// The optional keeps a run that is absent apart from one that is stored but empty.
std::optional<std::string> savedRun(const Board& board) {
    return board.store().getText(kRunKey);
}

struct SaveCase {
    const char* name;
    // A stored 0 counts as no record: in the first case 6 moves become the best although 6 is not
    // below 0.
    std::int32_t savedBest;
    const char* savedRun;  // nullptr: none
    const char* play;      // letters played; 'z' is one undo
    const char* expectRun;
};

// druRRR and rduRRR are two six-move solutions, rRRR the shortest.
const SaveCase kSaves[] = {
    {"FirstSolveIsSaved", 0, nullptr, "druRRR", "druRRR"},
    {"FewerMovesReplaceTheRun", 6, "druRRR", "rRRR", "rRRR"},
    {"MoreMovesKeepIt", 4, "rRRR", "druRRR", "rRRR"},
    {"AsManyMovesKeepIt", 6, "druRRR", "rduRRR", "druRRR"},
    {"UndoneStepsAreNoPartOfIt", 0, nullptr, "dzrRRR", "rRRR"},
};

TEST(BestRunSaveTest, OnlyTheRunOfARealNewBestIsSavedWithItsRecord) {
    for (const SaveCase& c : kSaves) {
        SCOPED_TRACE(c.name);
        Board board({.rows = kStage, .solution = kSolution, .stage = 2, .saved = {{"_bestMoveInStage2", c.savedBest}}});
        if (c.savedRun != nullptr) board.store().setText(kRunKey, c.savedRun);
        for (const char letter : std::string(c.play)) {
            if (letter == 'z') {
                board.undoOnce();
            } else {
                // The board is driven with lower-case directions, so the capitals in an expected
                // run must come from the game noticing the pushes, not from the letters played.
                board.move(std::string(1, static_cast<char>(std::tolower(letter))));
            }
        }
        ASSERT_TRUE(board.control().endGame);
        EXPECT_EQ(savedRun(board), c.expectRun);
        // Written by the same end-of-stage step as the best-move record, so one frame commits both.
        const std::int32_t best = board.saved("_bestMoveInStage2");
        // This holds for kept runs too: in MoreMovesKeepIt a solve of 6 moves leaves both the
        // count and the run's length at 4.
        EXPECT_EQ(static_cast<std::size_t>(best), std::string(c.expectRun).size());
    }
}

TEST(BestRunSaveTest, ARunTheHintFinishedIsNotThePlayers) {
    Board board({.rows = kStage, .solution = kSolution, .stage = 2, .saved = {{"_bestMoveInStage2", 6}}});
    board.store().setText(kRunKey, "druRRR");
    acceptHint(board);
    board.settle();
    ASSERT_TRUE(board.control().endGame);
    EXPECT_EQ(board.saved("_bestMoveInStage2"), 4);  // the hint's count is a best move as it always was
    // After a hint the count and the run may disagree: the count is now 4 while the stored run
    // still has six letters. Neither can be derived from the other.
    EXPECT_EQ(savedRun(board), "druRRR");
    EXPECT_EQ(board.text(board.manager().textBestNews), "");
}

TEST(WatchBestTest, PlaysTheRunAtTwiceTheHintsPaceToASolvedBoardAndSavesNothing) {
    Board board({.rows = kStage,
                 .solution = kSolution,
                 .stage = 2,
                 .saved = {{"_bestMoveInStage2", 6}, {"_starInStage2", 1}, {"_lockStage", 2}}});
    board.store().setText(kRunKey, "druRRR");
    board.move("r");  // an attempt the replay starts over from
    board.control().WatchBest();
    EXPECT_EQ(board.control().playback(), Playback::BestRun);
    EXPECT_EQ(board.rows(), kStage);
    EXPECT_EQ(board.control().moveNumber, 0);
    EXPECT_TRUE(board.active(board.control().panelHint));
    EXPECT_TRUE(board.active(board.control().skipReplay));
    EXPECT_EQ(board.text(board.control().textPlaybackSpeed), "2x speed - tap for 8x");

    // Half a second before the first step, then a quarter of a second a step.
    board.wait(0.5f + 6 * 0.25f + 0.05f);
    // The wait comes to 2.05 s: 0.5 s of lead, 1.5 s for six steps and 0.05 s to spare.
    EXPECT_TRUE(board.control().endGame);
    EXPECT_EQ(board.rows(), kSolved);
    EXPECT_EQ(board.control().moveNumber, 6);
    EXPECT_TRUE(board.piecesOnTheirCells());
    EXPECT_FALSE(board.active(board.control().skipReplay));
    board.settle();
    board.wait(2.5f);
    EXPECT_EQ(board.text(board.manager().textBestNews), "Your best run: 6 moves");
    EXPECT_EQ(board.control().numberStar, 2);  // the rating the run earned against the target of 4
    // The stored rating of 1 is lower than the 2 the replay earns, so a replay that saved its
    // result would show up here.
    EXPECT_EQ(board.saved("_starInStage2"), 1);
    EXPECT_EQ(board.saved("_bestMoveInStage2"), 6);
    EXPECT_EQ(board.saved("_lockStage"), 2);
    EXPECT_EQ(savedRun(board), "druRRR");
}

TEST(WatchBestTest, ATapPlaysTheRestFourTimesAsFastAndSaysSo) {
    Board board({.rows = kStage, .solution = kSolution, .stage = 2, .saved = {{"_bestMoveInStage2", 6}}});
    board.store().setText(kRunKey, "druRRR");
    board.control().WatchBest();
    board.wait(0.55f);  // the first step under way
    // The tap lands 0.05 s into the first step, which still ends at 0.75 s. Five steps of 0.0625 s
    // then finish at about 1.06 s, within the 1.16 s waited; at the slower pace they would last
    // until 2 s.
    board.control().TogglePlaybackSpeed();
    EXPECT_EQ(board.text(board.control().textPlaybackSpeed), "8x speed - tap for 2x");
    // The first step at its own quarter second, the five after it at a sixteenth each.
    board.wait(0.25f + 5 * 0.0625f + 0.05f);
    EXPECT_TRUE(board.control().endGame);
    EXPECT_EQ(board.rows(), kSolved);
}

TEST(WatchBestTest, SkipPutsTheBoardWhereTheRunEnds) {
    struct Case {
        const char* when;
        float after;
    };
    // Steps start at 0.5 s and take 0.25 s each, so 0.6 s falls inside the first step. At 1.6 s
    // the three walking steps and one push are done and the second push is under way.
    const Case cases[] = {{"before the first step", 0.2f}, {"mid-step", 0.6f}, {"after a push", 1.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Board board({.rows = kStage, .solution = kSolution, .stage = 2, .saved = {{"_bestMoveInStage2", 6}}});
        board.store().setText(kRunKey, "druRRR");
        board.control().WatchBest();
        board.wait(c.after);
        board.control().SkipReplay();
        EXPECT_TRUE(board.control().endGame);
        EXPECT_EQ(board.rows(), kSolved);
        EXPECT_EQ(board.control().moveNumber, 6);
        EXPECT_EQ(board.control().pushNumber, 3);
        EXPECT_TRUE(board.piecesOnTheirCells());
        EXPECT_TRUE(board.boxesUnderTheirContainer());
        board.wait(3);
        EXPECT_TRUE(board.active(board.manager().panelEndGame));
        EXPECT_EQ(board.rows(), kSolved) << "nothing of the skipped playback moves afterwards";
        EXPECT_EQ(board.saved("_bestMoveInStage2"), 6);
    }
}

TEST(WatchBestTest, ARunThatNoLongerSolvesTheStageIsDroppedNeverPlayed) {
    Board board({.rows = kStage, .solution = kSolution, .stage = 2, .saved = {{"_bestMoveInStage2", 3}}});
    // On kStage this walks to the cell below the box, and the last step would push the box up into
    // the wall, so the run cannot be played through.
    board.store().setText(kRunKey, "dRRu");  // saved for another version of the stage
    board.move("d");
    board.control().WatchBest();
    EXPECT_EQ(board.control().playback(), Playback::None);
    EXPECT_EQ(savedRun(board), std::nullopt);
    EXPECT_EQ(board.control().moveNumber, 1) << "the player's attempt is kept";
    board.wait(2);
    EXPECT_EQ(board.rows(), (Rows{"########", "#  $  .#", "#@     #", "########"}));
    EXPECT_FALSE(board.active(board.control().panelHint));
}

TEST(WatchBestTest, TheEndPanelOffersTheRunOnceThereIsOneAndTellsOfTheNewBest) {
    Board board({.rows = kStage, .solution = kSolution, .stage = 2, .saved = {{"_bestMoveInStage2", 9}}});
    board.move("drurrr");
    board.settle();
    board.wait(2.5f);
    const Button* watch = board.at(board.manager().watchBest).getComponent<Button>();
    EXPECT_TRUE(watch->interactable());
    // Six moves were played: 9 - 6 = 3 fewer than the record, and 6 - 4 = 2 over the four-letter
    // solution.
    EXPECT_EQ(board.text(board.manager().textBestNews), "New best: 3 moves fewer than 9, 2 moves over the target");

    // A hint's solve leaves nothing to watch on a stage without a run of the player's.
    Board hinted({.rows = kStage, .solution = kSolution, .stage = 2});
    acceptHint(hinted);
    hinted.settle();
    hinted.wait(2.5f);
    EXPECT_FALSE(hinted.at(hinted.manager().watchBest).getComponent<Button>()->interactable());
}

}  // namespace
}  // namespace ck
