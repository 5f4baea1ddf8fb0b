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
    if (!slot.solver) {
        slot.stored = std::make_shared<SolverSlot::Stored>();
        slot.solver = std::make_unique<PositionSolver>(
            [search, from = slot.stored](const BoardCells& position, const std::stop_token& stop) {
                std::shared_ptr<const solver::KnownSolution> known;
                {
                    const std::scoped_lock lock(from->mutex);
                    known = from->solution;
                }
                return search(position, stop, known.get());
            });
    }
    if (!slot.stored || !stored) return;
    const std::scoped_lock lock(slot.stored->mutex);
    slot.stored->solution = std::move(stored);
}

}  // namespace ck
