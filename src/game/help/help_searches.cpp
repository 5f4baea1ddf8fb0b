#include "game/help/help_searches.hpp"

#include "solver/solve_position.hpp"

namespace ck {

namespace {

// Positions stored: beyond this the time limit would end the search anyway on this machine's
// kind of phone, and the memory stays small beside the game.
constexpr std::uint64_t kMaxStates = 1'500'000;
constexpr std::uint64_t kMaxBytes = std::uint64_t{256} << 20;

solver::SolveResult search(const BoardCells& position, const std::stop_token& stop, solver::SolveMode mode,
                           std::chrono::milliseconds time) {
    return solver::solvePosition(
        position,
        {.mode = mode, .maxStates = kMaxStates, .maxBytes = kMaxBytes, .maxTime = time, .stop = stop});
}

}  // namespace

solver::SolveResult checkSolvable(const BoardCells& position, const std::stop_token& stop) {
    return search(position, stop, solver::SolveMode::Any, kCheckTime);
}

solver::SolveResult solveForHint(const BoardCells& position, const std::stop_token& stop) {
    return search(position, stop, solver::SolveMode::OptimalElseAny, kHintTime);
}

}  // namespace ck
