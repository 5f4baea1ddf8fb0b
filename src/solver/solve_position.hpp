// Solving from any board position: a level's start, or the board as a player left it (a hint from
// here, the last position that could still be solved). The game's entry point to the solver.
#pragma once

#include "game/puzzle/board_rules.hpp"
#include "solver/solver.hpp"

namespace ck::solver {

// As solve(), from `position`. A solved board is solved by no move; a board solverBoardOf refuses is
// given up on at once. A solution is played through the board rules before it is returned; one they
// refuse is a solver fault and stops the program.
[[nodiscard]] SolveResult solvePosition(const BoardCells& position, const SolveOptions& options = {});

}  // namespace ck::solver
