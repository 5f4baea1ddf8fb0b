#include "levels/difficulty.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"
#include "solver/solver.hpp"
#include "solver/solver_board.hpp"

namespace ck::levels {
namespace {

std::uint64_t effortOf(const std::vector<std::string>& rows, const solver::SolvePruning& pruning,
                       solver::SolveMode mode = solver::SolveMode::Optimal) {
    MapData data{rows, ""};
    const auto stage = buildStage(data);
    EXPECT_TRUE(stage.ok());
    if (!stage) return 0;
    const auto board = solver::solverBoardOf(stage.value());
    EXPECT_TRUE(board.ok());
    if (!board) return 0;
    const solver::SolveResult solved = solver::solve(board.value(), {.mode = mode, .pruning = pruning});
    EXPECT_EQ(solved.status, solver::SolveStatus::Solved);
    return solved.expanded;
}

// The positions the difficulty search expanded on these stages when the difficulty figure was set.
// A change to the solver that moves one of them changes the difficulty of every stage made or
// measured from then on, so it must stay off in kDifficultySearch.
TEST(DifficultySearch, ExpandsWhatItExpandedWhenTheFigureWasSet) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::uint64_t effort;
    };
    const Case cases[] = {
        {"four boxes, goals in a corner",
         {"#######", "#  #  #", "##  # #", "#@$ $ #", "##  $ #", "#  #$.#", "#  #..#", "#    .#", "#######"},
         870},
        {"a room behind a door",
         {"  #####  ", "###   #  ", "# $ # ## ", "# #  . # ", "#  $$ .##", "##@ # . #", " #      #",
          " ########"},
         734},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(effortOf(c.rows, kDifficultySearch), c.effort);
    }
}

// The game's search has steps the difficulty search leaves out: here the any-solution search tries
// only the pushes into the corrals the door room's boxes shut, and so looks through fewer positions.
TEST(DifficultySearch, LeavesOutStepsTheGameSearchesWith) {
    const std::vector<std::string> doorRoom{"  #####  ", "###   #  ", "# $ # ## ", "# #  . # ",
                                            "#  $$ .##", "##@ # . #", " #      #", " ########"};
    EXPECT_LT(effortOf(doorRoom, solver::SolvePruning{}, solver::SolveMode::Any),
              effortOf(doorRoom, kDifficultySearch, solver::SolveMode::Any));
}

}  // namespace
}  // namespace ck::levels
