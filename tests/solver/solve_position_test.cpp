#include "solver/solve_position.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/stage.hpp"
#include "solver/solver_board.hpp"

namespace ck::solver {
namespace {

BoardCells cellsOfRows(std::vector<std::string> rows) {
    MapData data{std::move(rows), ""};
    const auto stage = buildStage(data);
    EXPECT_TRUE(stage.ok()) << stage.error();
    return cellsOf(stage.value());
}

void play(BoardCells& cells, char letter) {
    const auto d = static_cast<std::size_t>(
        std::find(kDirectionLetters.begin(), kDirectionLetters.end(), static_cast<char>(letter | 0x20)) -
        kDirectionLetters.begin());
    const StepResult step = tryStep(cells, kDirectionX[d], kDirectionY[d]);
    ASSERT_NE(step.kind, StepKind::Refused);
    applyStep(cells, step, kDirectionX[d], kDirectionY[d]);
}

// Every position along a shortest solution is that much closer to the end: from the position after k
// of its n steps, the shortest solution takes n - k.
TEST(SolvePosition, FromEveryPositionOfAShortestPlay) {
    BoardCells cells = cellsOfRows({"########", "## #   #", "# $    #", "#@.  $.#", "########"});
    const SolveResult start = solvePosition(cells);
    ASSERT_EQ(start.status, SolveStatus::Solved);
    for (std::size_t k = 0; k + 1 < start.solution.size(); ++k) {
        play(cells, start.solution[k]);
        const SolveResult here = solvePosition(cells);
        ASSERT_EQ(here.status, SolveStatus::Solved) << "after " << k + 1 << " steps";
        EXPECT_EQ(here.moves, start.moves - static_cast<std::int32_t>(k + 1))
            << "after " << k + 1 << " steps";
    }
}

// A position reached in play can differ from any level's start: a bombed wall no longer blocks, and
// the tile under it is floor.
TEST(SolvePosition, ABombedWallOpensTheWay) {
    BoardCells cells = cellsOfRows({"######", "#@#$.#", "######"});
    EXPECT_EQ(solvePosition(cells).status, SolveStatus::Unsolvable);
    const auto wall = std::find(cells.wall.begin(), cells.wall.end(), PosObject{2, 1});
    ASSERT_NE(wall, cells.wall.end());
    *wall = kBombedCell;
    const SolveResult opened = solvePosition(cells);
    ASSERT_EQ(opened.status, SolveStatus::Solved);
    EXPECT_EQ(opened.solution, "rR");
}

// A position where a box already went wrong is unsolvable, whatever the level's start was: here the
// box is pushed against a wall with no goal along it.
TEST(SolvePosition, APushAgainstAWallIsTheEnd) {
    BoardCells cells = cellsOfRows({"######", "#    #", "# $@ #", "#.   #", "######"});
    ASSERT_EQ(solvePosition(cells).status, SolveStatus::Solved);
    play(cells, 'd');
    play(cells, 'l');
    play(cells, 'U');
    EXPECT_EQ(solvePosition(cells).status, SolveStatus::Unsolvable);
}

}  // namespace
}  // namespace ck::solver
