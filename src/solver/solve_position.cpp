#include "solver/solve_position.hpp"

#include "engine/core/assert.hpp"
#include "solver/solution_replay.hpp"
#include "solver/solver_board.hpp"

namespace ck::solver {

SolveResult solvePosition(const BoardCells& position, const SolveOptions& options) {
    // A solved board asks for no move at all, which no search from it would find: it pushes first.
    if (!position.point.empty() && allGoalsCovered(position.point, position.box)) {
        SolveResult solved;
        solved.status = SolveStatus::Solved;
        solved.shortest = true;
        return solved;
    }
    const auto board = solverBoardOf(position);
    if (!board.ok()) {
        SolveResult tooLarge;
        tooLarge.status = SolveStatus::GaveUp;
        return tooLarge;
    }
    SolveResult result = solve(board.value(), options);
    if (result.status == SolveStatus::Solved) {
        const auto replay = replaySolution(position, result.solution);
        CK_ASSERT(
            replay.ok() && replay.value().moves == result.moves && replay.value().pushes == result.pushes,
            "the board rules accept the solver's solution");
    }
    return result;
}

}  // namespace ck::solver
