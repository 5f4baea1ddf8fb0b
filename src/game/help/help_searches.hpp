// The two searches behind the player's help, with their budgets: whether a position can still be
// solved (after every push, so it must be cheap), and a solution from where the player stands (the
// hint ladder, asked for now and then, so it may take up to a second).
//
// A search that runs out of budget gives up rather than guess: the game then says nothing.
#pragma once

#include <chrono>
#include <memory>
#include <span>
#include <stop_token>

#include "game/help/position_solver.hpp"
#include "game/puzzle/board_rules.hpp"
#include "solver/solve_position.hpp"
#include "solver/solver.hpp"

namespace ck {

inline constexpr std::chrono::milliseconds kCheckTime{450};
inline constexpr std::chrono::milliseconds kHintTime{950};

// Any solution (found fastest), or a proof there is none. A position the play of a known solution
// passes through (the stage's stored one, an answer given before) is answered by the rest of it at
// once.
[[nodiscard]] solver::SolveResult checkSolvable(const BoardCells& position, const std::stop_token& stop,
                                                std::span<const solver::KnownSolution> known = {});

// The shortest solution when it is proven in time, else any solution (marked not shortest), the
// two searched side by side; `known` as above.
[[nodiscard]] solver::SolveResult solveForHint(const BoardCells& position, const std::stop_token& stop,
                                               std::span<const solver::KnownSolution> known = {});

using HelpSearch = solver::SolveResult (*)(const BoardCells& position, const std::stop_token& stop,
                                           std::span<const solver::KnownSolution> known);

// Gives `slot` the game's own `search` when it has none, and has the game's search answer the
// questions asked from now on from `stored` (the stage's stored solution) and `answered` (the last
// answer it gave), each when given, where the player's play follows them. A search put in with
// SolverSlot::put is left as it is.
void useHelpSearch(SolverSlot& slot, HelpSearch search, std::shared_ptr<const solver::KnownSolution> stored,
                   std::shared_ptr<const solver::KnownSolution> answered = nullptr);

}  // namespace ck
