// Solving from any board position: a level's start, or the board as a player left it (a hint from
// here, the last position that could still be solved). The game's entry point to the solver.
#pragma once

#include <span>
#include <vector>

#include "game/level/pos_object.hpp"
#include "game/puzzle/board_rules.hpp"
#include "solver/solver.hpp"

namespace ck::solver {

// As solve(), from `position`. A solved board is solved by no move; a board solverBoardOf refuses is
// given up on at once. A solution is played through the board rules before it is returned; one they
// refuse is a solver fault and stops the program.
[[nodiscard]] SolveResult solvePosition(const BoardCells& position, const SolveOptions& options = {});

// A solution already known on the same board from another position: a stage's stored solution from
// its start.
struct KnownSolution {
    BoardCells from;
    std::vector<PosObject> steps;  // one-cell steps, as a stage record keeps its solution
    bool shortest = false;         // proven to take the fewest moves from `from`
};

// As above, but a position the known solution's play passes through is answered by the rest of it at
// once, without a search (states 0): the rest of a shortest solution is a shortest solution from
// there, so it is proven the shortest in every mode (and in bounded mode settles whether anything
// shorter than the bound exists). A solution not proven shortest answers only the any-solution mode.
// Anywhere else, and for a known solution the board refuses or that does not end the stage, the
// position is searched as above, with the known plays (SolveOptions::knownPlays): the any-solution
// search (alone or as OptimalElseAny's fallback) finishes wherever the player can walk onto one, so
// a position a few pushes off it is answered in a few expansions, though not by the shortest way;
// the optimal search ends on the positions after the pushes of a play proven shortest, counting
// the rest of the play as their exact cost, and stays exactly move-optimal.
[[nodiscard]] SolveResult solvePosition(const BoardCells& position, const SolveOptions& options,
                                        const KnownSolution& known);
// As above with several known solutions, the first that answers taken.
[[nodiscard]] SolveResult solvePosition(const BoardCells& position, const SolveOptions& options,
                                        std::span<const KnownSolution> known);

}  // namespace ck::solver
