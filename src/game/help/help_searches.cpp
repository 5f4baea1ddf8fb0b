#include "game/help/help_searches.hpp"

#include "solver/solve_position.hpp"

namespace ck {

namespace {

// Positions stored: beyond this the time limit would end the search anyway on this machine's
// kind of phone, and the memory stays small beside the game.
constexpr std::uint64_t kMaxStates = 1'500'000;
constexpr std::uint64_t kMaxBytes = std::uint64_t{256} << 20;

solver::SolveResult search(const BoardCells& position, const std::stop_token& stop, solver::SolveMode mode,
                           std::chrono::milliseconds time, const solver::KnownSolution* stored) {
    const solver::SolveOptions options{
        .mode = mode, .maxStates = kMaxStates, .maxBytes = kMaxBytes, .maxTime = time, .stop = stop};
    return stored != nullptr ? solver::solvePosition(position, options, *stored)
                             : solver::solvePosition(position, options);
}

}  // namespace

solver::SolveResult checkSolvable(const BoardCells& position, const std::stop_token& stop,
                                  const solver::KnownSolution* stored) {
    return search(position, stop, solver::SolveMode::Any, kCheckTime, stored);
}

solver::SolveResult solveForHint(const BoardCells& position, const std::stop_token& stop,
                                 const solver::KnownSolution* stored) {
    return search(position, stop, solver::SolveMode::OptimalElseAny, kHintTime, stored);
}

void useHelpSearch(SolverSlot& slot, HelpSearch search, std::shared_ptr<const solver::KnownSolution> stored) {
    const bool answersFromIt = slot.stored && stored && slot.stored->steps == stored->steps &&
                               slot.stored->shortest == stored->shortest;
    if (slot.solver && (!slot.gameSearch || !stored || answersFromIt)) return;
    slot.stored = std::move(stored);
    slot.gameSearch = true;
    // The search before (idle, or told to stop) is joined as its PositionSolver goes.
    slot.solver = std::make_unique<PositionSolver>(
        [search, known = slot.stored](const BoardCells& position, const std::stop_token& stop) {
            return search(position, stop, known.get());
        });
}

}  // namespace ck
