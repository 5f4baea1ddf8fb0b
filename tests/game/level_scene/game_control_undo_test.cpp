/*
 * Checks that undo takes back one history entry at a time and leaves the board as it was before
 * that entry. A walk, push, teleport or bomb each adds one entry to listUndo; UndoClick undoes the
 * newest and goes on while held, until CheckEnter lets go. The table cases compare a Snapshot
 * taken before an action with one taken after its undo. The other tests deal with timing: holds,
 * an undo asked for during a step, and resets that cut into an undo or a star animation.
 */
#include <functional>

#include <gtest/gtest.h>

#include "game/level_scene/board_test_support.hpp"

namespace ck {
namespace {

using test::Board;
using test::useSkill;
using Rows = std::vector<std::string>;

// Everything an undo must put back, read from the live board.
struct Snapshot {
    Rows rows;
    Quat facing;
    std::int32_t moves;
    std::int32_t stars;
    // numberStar alone would not show a star left half shrunk by its animation, so the drawn
    // scales are compared as well.
    std::vector<float> starScales;
    std::vector<std::string> boxPictures;
    std::size_t history;
    std::string movesText;
    // Compares each member, floats exactly, so both snapshots must be taken when no animation is
    // running.
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// The braces fill the members in the order they are declared and leave the later ones empty for
// the lines below. A member added in the middle of Snapshot needs its place here too.
Snapshot snapshot(Board& board) {
    Snapshot s{
        board.rows(), board.facing(), board.control().moveNumber, board.control().numberStar, {}, {}, 0, {}};
    for (ObjectId star : board.manager().star) s.starScales.push_back(board.at(star).transform.localScale.x);
    for (std::size_t i = 0; i < board.control().listBox.size(); ++i)
        s.boxPictures.push_back(board.sprite(board.box(i).objectId()));
    s.history = board.control().listUndo.size();
    s.movesText = board.text(board.manager().moves);
    return s;
}

struct UndoCase {
    const char* name;
    Rows rows;
    std::string solution;
    std::string before;  // moves made first
    // Must add exactly one history entry and change the rows; the test stops if either is not so.
    std::function<void(Board&)> action;
    UndoStyle recorded;
};

// The "lr" in some cases brings the keeper back to its first cell with two entries behind it, so
// the undo also has to stop at the right point in a history that is not empty.
const UndoCase kUndo[] = {
    // The second step passes the target of 1 and costs the third star; its undo gives it back.
    {"Walk", {"######", "#@   #", "######"}, "u", "r", [](Board& b) { b.move("r"); }, UndoStyle::Normal},
    {"PushOffGoal",
     {"#######", "# @*  #", "#######"},
     "",
     "lr",
     [](Board& b) { b.move("r"); },
     UndoStyle::WithBoxInPoint},
    {"PushOntoGoal",
     {"#######", "# @$..#", "#######"},
     "",
     "lr",
     [](Board& b) { b.move("r"); },
     UndoStyle::WithBoxOutPoint},
    {"Teleport",
     {"#######", "#@    #", "#   $.#", "#######"},
     "",
     "r",
     [](Board& b) {
         // After the first step the keeper is at (2, 1). Its free neighbour (3, 1) cannot be a
         // target, so the teleport goes one cell further.
         useSkill(b, 1, {4, 1});
     },
     UndoStyle::Teleport},
    {"Bomb",
     {"#######", "#@  #.#", "#  $  #", "#######"},
     "",
     "r",
     [](Board& b) {
         useSkill(b, 0, {4, 1});
     },
     UndoStyle::DestroyWall},
};

class UndoTest : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoTest, OneUndoRestoresTheBoardBeforeTheStep) {
    const UndoCase& c = GetParam();
    Board board({.rows = c.rows, .solution = c.solution});
    board.move(c.before);
    // The moves made first may already cost a star, as an empty solution gives a target of 0. The
    // snapshot has to wait until that animation is over.
    board.wait(1.2f);
    const Snapshot before = snapshot(board);
    c.action(board);
    ASSERT_EQ(board.control().listUndo.size(), before.history + 1);
    EXPECT_EQ(board.control().listUndo.back().style, c.recorded);
    // Guards against an empty success: if the action had changed nothing, the comparison after the
    // undo would pass by itself.
    ASSERT_NE(snapshot(board).rows, before.rows);

    board.undoOnce();
    board.wait(1.2f);  // the give-back star animation lasts 1.1 s
    EXPECT_EQ(snapshot(board), before);
    EXPECT_FALSE(board.control().isMove);
    EXPECT_TRUE(board.piecesOnTheirCells());
    EXPECT_TRUE(board.boxesUnderTheirContainer());
}

INSTANTIATE_TEST_SUITE_P(Undo, UndoTest, ::testing::ValuesIn(kUndo),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(UndoTest, HoldingUndoRewindsToTheStartAndStops) {
    Board board({.rows = {"#######", "#@ $  #", "#     #", "#######"}});
    const Rows start = board.rows();
    // The second and third steps push the box from 3 to 5, so the rewind has to pull it back as
    // well as walk the keeper.
    board.move("rrrdl");
    ASSERT_EQ(board.control().moveNumber, 5);
    board.control().UndoClick();  // and held
    std::vector<std::int32_t> counts;
    // Runs while an undo step is moving or entries remain. The limit of 600 ticks ends the loop if
    // the rewind gets stuck.
    for (int i = 0; i < 600 && (board.control().isMove || !board.control().listUndo.empty()); ++i) {
        board.tick();
        // Notes each change of the count once. Two undos within a single tick would leave a gap in
        // the expected 4, 3, 2, 1, 0.
        if (counts.empty() || counts.back() != board.control().moveNumber)
            counts.push_back(board.control().moveNumber);
    }
    EXPECT_EQ(counts, (std::vector<std::int32_t>{4, 3, 2, 1, 0}));
    EXPECT_EQ(board.rows(), start);
    EXPECT_TRUE(board.control().listUndo.empty());
    EXPECT_TRUE(board.control().checkUndo);  // still held: nothing left to undo
    board.wait(1);
    EXPECT_FALSE(board.control().isMove);
    EXPECT_EQ(board.control().moveNumber, 0);
    EXPECT_TRUE(board.piecesOnTheirCells());
}

TEST(UndoTest, ReleasingDuringAnUndoStepFinishesItAndStartsNoOther) {
    Board board({.rows = {"######", "#@   #", "######"}});
    board.move("rrr");
    board.control().UndoClick();
    board.tick(3);
    // The release comes while the first undo step is moving: that step still ends, taking the
    // keeper from 4 to 3, but no second one follows.
    board.control().CheckEnter();
    board.settle();
    EXPECT_EQ(board.control().moveNumber, 2);
    EXPECT_EQ(board.keeper().transX, 3);
}

TEST(UndoTest, RefusedWhileAStepRuns) {
    Board board({.rows = {"######", "#@   #", "######"}});
    board.move("r");
    board.press('r');
    board.release();
    board.tick(2);
    board.control().UndoClick();
    board.control().CheckEnter();
    // The running step has already added its entry, so two are expected; a size of 1 would mean
    // that the undo had been accepted.
    EXPECT_EQ(board.control().listUndo.size(), 2u);
    board.settle();
    EXPECT_EQ(board.control().moveNumber, 2);
    EXPECT_EQ(board.keeper().transX, 3);
}

TEST(UndoTest, SkillEntriesKeepTheCountAndTheSpentItem) {
    Board board({.rows = {"#######", "#@  #.#", "#  $  #", "#######"}});
    board.move("r");
    const std::int32_t bombs = board.saved("_numberBoom");
    useSkill(board, 0, {4, 1});
    EXPECT_EQ(board.saved("_numberBoom"), bombs - 1);
    board.undoOnce();
    // The bomb was no move, so undoing it leaves the count at the 1 from the walk.
    EXPECT_EQ(board.control().moveNumber, 1);
    EXPECT_EQ(board.saved("_numberBoom"), bombs - 1);
    // The wall is back where it blocks.
    board.move("rr");
    // The keeper starts at 2: the first step reaches 3 and the second is stopped by the restored
    // wall at 4.
    EXPECT_EQ(board.keeper().transX, 3);
}

TEST(UndoTest, MixedHistoryUndoesNewestFirst) {
    Board board({.rows = {"########", "#@   #.#", "#      #", "########"}});
    board.move("r");
    useSkill(board, 0, {5, 1});
    board.move("d");
    useSkill(board, 1, {6, 2});
    std::vector<UndoStyle> undone;
    while (!board.control().listUndo.empty()) {
        // The style is read first, because the undo removes the entry.
        undone.push_back(board.control().listUndo.back().style);
        board.undoOnce();
    }
    EXPECT_EQ(undone, (std::vector<UndoStyle>{UndoStyle::Teleport, UndoStyle::Normal, UndoStyle::DestroyWall,
                                              UndoStyle::Normal}));
    EXPECT_EQ(board.rows(), (Rows{"########", "#@   #.#", "#      #", "########"}));
}

TEST(UndoTest, TeleportUndoWaitsHalfASecondBeforeTheNext) {
    Board board({.rows = {"#######", "#@    #", "#######"}});
    board.move("r");
    useSkill(board, 1, {5, 1});
    board.control().UndoClick();          // held
    EXPECT_EQ(board.keeper().transX, 2);  // back at once
    board.wait(0.4f);
    EXPECT_EQ(board.control().moveNumber, 1);  // the walk's undo has not begun
    // 0.6 s in all, past the half second: the held undo has gone on to the walk and taken its move
    // off.
    board.wait(0.2f);
    EXPECT_EQ(board.control().moveNumber, 0);
}

TEST(UndoTest, ResetDuringAPushUndoPutsEverythingBack) {
    Board board({.rows = {"#######", "#@$ ..#", "#######"}});
    const Rows start = board.rows();
    board.move("rr");
    board.control().UndoClick();
    board.tick(4);
    ASSERT_TRUE(board.control().isMove);
    // During a push undo the box is attached to the keeper. A reset at this point has to put it
    // back under its container, or it would go on moving with the keeper.
    ASSERT_GT(board.at(board.keeper().objectId()).children().size(), 1u);  // the box rides along
    board.control().ResetInStage();
    board.wait(1);
    EXPECT_EQ(board.rows(), start);
    EXPECT_EQ(board.control().moveNumber, 0);
    EXPECT_TRUE(board.control().listUndo.empty());
    EXPECT_FALSE(board.control().isMove);
    EXPECT_TRUE(board.boxesUnderTheirContainer());
    EXPECT_TRUE(board.piecesOnTheirCells());
    EXPECT_EQ(board.text(board.manager().moves), "0");
}

// A skill undo waits 0.5 s on the controller, which a reset does not stop. When that wait ends
// after a reset, the entry it stood for is gone and the player may be in the middle of a new step.
struct SkillUndoCase {
    const char* name;
    std::int32_t kind;
    PosObject target;
};

class SkillUndoAfterResetTest : public ::testing::TestWithParam<SkillUndoCase> {};

TEST_P(SkillUndoAfterResetTest, WaitEndingAfterAResetLeavesTheNewAttemptAlone) {
    Board board({.rows = {"########", "#@   #.#", "#      #", "########"}});
    board.move("r");
    useSkill(board, GetParam().kind, GetParam().target);
    ASSERT_EQ(board.control().listUndo.size(), 2u);
    board.control().UndoClick();
    board.control().CheckEnter();
    board.wait(0.4f);
    board.control().ResetInStage();
    board.press('r');  // a new step, still walking when the old wait ends at 0.5 s
    board.release();
    // The old wait ends at 0.5 s and this brings the time to 0.55 s, while the new step runs from
    // 0.4 to 0.6 s. The end of the wait must not clear isMove for a step it does not belong to.
    board.wait(0.15f);
    EXPECT_TRUE(board.control().isMove);
    // The one entry is the new step's. Removing the newest entry when the old wait ends would take
    // this one by mistake.
    EXPECT_EQ(board.control().listUndo.size(), 1u);
    board.settle();
    EXPECT_EQ(board.control().listUndo.size(), 1u);
    EXPECT_EQ(board.control().moveNumber, 1);
    EXPECT_EQ(board.keeper().transX, 2);
    EXPECT_EQ(board.rows(), (Rows{"########", "# @  #.#", "#      #", "########"}));
    EXPECT_TRUE(board.piecesOnTheirCells());
    board.move("r");  // the controls still answer
    EXPECT_EQ(board.control().moveNumber, 2);
    board.undoOnce();
    EXPECT_EQ(board.control().moveNumber, 1);
}

// (5, 1) is the inner wall to be bombed; (5, 2) is the free floor below it, well away from the
// keeper at (2, 1).
const SkillUndoCase kSkillUndo[] = {{"Bomb", 0, {5, 1}}, {"Teleport", 1, {5, 2}}};

INSTANTIATE_TEST_SUITE_P(Undo, SkillUndoAfterResetTest, ::testing::ValuesIn(kSkillUndo),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(UndoTest, BombEntryWithNoBombedWallIsTakenBackHarmlessly) {
    Board board({.rows = {"######", "#@   #", "######"}});
    board.move("r");
    const Rows rows = board.rows();
    // Added by hand, with no wall bombed. The undo must drop this entry, leave the rows alone and
    // keep the controls usable, so that the walk beneath it can be undone next.
    board.control().listUndo.emplace_back(3, 0, UndoStyle::DestroyWall, -1);
    board.undoOnce();
    EXPECT_EQ(board.rows(), rows);
    EXPECT_EQ(board.control().listUndo.size(), 1u);
    EXPECT_FALSE(board.control().isMove);
    board.undoOnce();
    EXPECT_EQ(board.keeper().transX, 1);
    board.move("rr");
    EXPECT_EQ(board.keeper().transX, 3);
}

TEST(UndoTest, ResetRestoresWallsAndKeeperButNotItems) {
    Board board({.rows = {"#######", "#@  #.#", "#  $  #", "#######"}});
    const Rows start = board.rows();
    board.move("r");
    useSkill(board, 0, {4, 1});
    useSkill(board, 1, {5, 2});
    // Read after both skills were used, so equal counts after the reset mean that spent items are
    // not given back.
    const std::int32_t bombs = board.saved("_numberBoom");
    const std::int32_t teles = board.saved("_numberTele");
    board.control().ResetInStage();
    EXPECT_EQ(board.rows(), start);
    EXPECT_EQ(board.saved("_numberBoom"), bombs);
    EXPECT_EQ(board.saved("_numberTele"), teles);
    EXPECT_EQ(board.control().numberStar, 3);
    EXPECT_TRUE(board.piecesOnTheirCells());
}

TEST(UndoTest, ResetWhileAStarIsBeingTakenKeepsItShown) {
    Board board({.rows = {"######", "#@   #", "######"}, .solution = ""});
    board.move("r");  // passes the target of 0: the third star starts to go
    board.wait(0.3f);
    board.control().ResetInStage();
    // Long enough for an animation that survived the reset to change the star's scale after the
    // reset had restored it.
    board.wait(1.5f);
    EXPECT_EQ(board.at(board.manager().star[2]).transform.localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(board.control().numberStar, 3);
}

}  // namespace
}  // namespace ck
