#include <gtest/gtest.h>

#include "game/level_scene/board_test_support.hpp"

namespace ck {
namespace {

using test::Board;
using test::useSkill;
using Rows = std::vector<std::string>;

const Rows kRoom{"########", "#@ $  .#", "#      #", "########"};

// One redo step: press the redo control and let go at once.
void redoOnce(Board& board) {
    board.control().RedoClick();
    board.control().CheckEnter();
    board.settle();
}

struct BoardNow {
    Rows rows;
    std::int32_t moves;
    std::int32_t pushes;
    friend bool operator==(const BoardNow&, const BoardNow&) = default;
};

BoardNow now(Board& board) {
    return {board.rows(), board.control().moveNumber, board.control().pushNumber};
}

TEST(RedoTest, StepsForwardThroughUndoneWalksAndPushesOneAtATime) {
    Board board({.rows = kRoom});
    std::vector<BoardNow> seen{now(board)};
    for (const char letter : std::string("rrdr")) {  // a walk, a push, two walks
        board.move(std::string(1, letter));
        seen.push_back(now(board));
    }
    for (int i = 0; i < 4; ++i) board.undoOnce();
    ASSERT_EQ(now(board), seen[0]);
    EXPECT_EQ(board.control().listRedo.size(), 4u);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        redoOnce(board);
        EXPECT_EQ(now(board), seen[i]) << "redo step " << i;
        EXPECT_EQ(board.control().listRedo.size(), 4u - i);
        EXPECT_EQ(board.control().listUndo.size(), i) << "a redo step is undone as any step";
    }
    redoOnce(board);  // nothing left to redo
    EXPECT_EQ(now(board), seen.back());
}

TEST(RedoTest, HoldingRedoReplaysEveryUndoneStepAndStops) {
    Board board({.rows = kRoom});
    board.move("rrr");
    const BoardNow pushed = now(board);
    board.control().UndoClick();  // held: back to the start
    board.settle();
    board.control().CheckEnter();
    ASSERT_EQ(board.control().moveNumber, 0);
    board.control().RedoClick();  // held
    board.settle();
    EXPECT_EQ(now(board), pushed);
    EXPECT_TRUE(board.control().listRedo.empty());
    EXPECT_FALSE(board.control().isMove);
    board.control().CheckEnter();
    board.move("r");  // the last push solves: redo left the board playable
    EXPECT_TRUE(board.control().endGame);
}

TEST(RedoTest, ANewStepOrAResetLeavesNothingToRedo) {
    Board board({.rows = kRoom});
    board.move("rd");
    board.undoOnce();
    board.undoOnce();
    ASSERT_EQ(board.control().listRedo.size(), 2u);
    board.move("d");
    EXPECT_TRUE(board.control().listRedo.empty());
    redoOnce(board);
    EXPECT_EQ(board.control().moveNumber, 1);
    board.undoOnce();
    ASSERT_EQ(board.control().listRedo.size(), 1u);
    board.control().ResetInStage();
    EXPECT_TRUE(board.control().listRedo.empty());
}

// The teleport is not redone, and no step after it can be, as they started where it left the keeper.
TEST(RedoTest, StopsBeforeAnUndoneSkill) {
    Board board({.rows = {"########", "#@     #", "#      #", "########"}});
    board.move("r");
    useSkill(board, 1, {5, 2});
    board.move("l");
    for (int i = 0; i < 3; ++i) board.undoOnce();
    ASSERT_EQ(board.keeper().transX, 1);
    EXPECT_EQ(board.control().listRedo.size(), 1u);
    board.control().RedoClick();  // held: it would go on if it could
    board.settle();
    board.control().CheckEnter();
    EXPECT_EQ(board.keeper().transX, 2);
    EXPECT_EQ(board.keeper().transY, 1);
    EXPECT_EQ(board.control().moveNumber, 1);
    EXPECT_TRUE(board.control().listRedo.empty());
}

}  // namespace
}  // namespace ck
