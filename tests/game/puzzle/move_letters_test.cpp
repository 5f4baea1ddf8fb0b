/*
 * Checks that replaying steps from a board yields one letter for each step played, ending at a
 * refusal or a solved stage.
 */
#include "game/puzzle/move_letters.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "game/puzzle/board_cells_support.hpp"

namespace ck {
namespace {

using test::boardOf;

constexpr PosObject kLeft{-1, 0}, kRight{1, 0}, kUp{0, -1}, kDown{0, 1};

TEST(MoveLettersTest, WalksAreLowerCaseAndPushesUpperCase) {
    const BoardCells board = boardOf({
        "######",
        "#@ $.#",
        "#    #",
        "######",
    });
    // The first four steps circle back to (1, 1), the fifth walks to (2, 1), and the sixth pushes
    // the box from (3, 1) onto the goal.
    const std::vector<PosObject> steps{kDown, kRight, kUp, kLeft, kRight, kRight};
    EXPECT_EQ(replayLetters(board, steps), "drulrR");
}

TEST(MoveLettersTest, StopsAtARefusedStepAndAfterTheStepThatSolves) {
    const BoardCells board = boardOf({
        "#####",
        "#@$.#",
        "#####",
    });
    EXPECT_EQ(replayLetters(board, std::vector<PosObject>{kUp, kRight}), "") << "the wall refuses the first step";
    EXPECT_EQ(replayLetters(board, std::vector<PosObject>{kRight, kLeft, kLeft}), "R")
        << "nothing is played once the stage is solved";
}

}  // namespace
}  // namespace ck
