// The two searches behind the player's help, with their budgets: whether a position can still be
// solved (after every push, so it must be cheap), and a solution from where the player stands (the
// hint ladder, asked for now and then, so it may take up to a second).
//
// A search that runs out of budget gives up rather than guess: the game then says nothing.
#pragma once

#include <chrono>
#include <stop_token>

#include "game/puzzle/board_rules.hpp"
#include "solver/solver.hpp"

namespace ck {

inline constexpr std::chrono::milliseconds kCheckTime{450};
inline constexpr std::chrono::milliseconds kHintTime{950};

// Any solution (found fastest), or a proof there is none.
[[nodiscard]] solver::SolveResult checkSolvable(const BoardCells& position, const std::stop_token& stop);

// The shortest solution when it is proven in time, else any solution (marked not shortest), the
// two searched side by side.
[[nodiscard]] solver::SolveResult solveForHint(const BoardCells& position, const std::stop_token& stop);

}  // namespace ck
