/*
 * Runs the solver under fixed limits for two kinds of question and connects it to a slot's worker
 * thread. Both public searches go through search() and differ only in mode and time.
 * useHelpSearch() builds the solver once; later calls only swap the known solutions, which the
 * worker reads as each question starts.
 */
#include "game/help/help_searches.hpp"

#include "solver/solve_position.hpp"

namespace ck {

namespace {

// Positions stored: beyond this the time limit would end the search anyway on this machine's
// kind of phone, and the memory stays small beside the game.
constexpr std::uint64_t kMaxStates = 1'500'000;
constexpr std::uint64_t kMaxBytes = std::uint64_t{256} << 20;

solver::SolveResult search(const BoardCells& position, const std::stop_token& stop, solver::SolveMode mode,
                           std::chrono::milliseconds time, std::span<const solver::KnownSolution> known) {
    const solver::SolveOptions options{
        .mode = mode, .maxStates = kMaxStates, .maxBytes = kMaxBytes, .maxTime = time, .stop = stop};
    return solver::solvePosition(position, options, known);
}

}  // namespace

solver::SolveResult checkSolvable(const BoardCells& position, const std::stop_token& stop,
                                  std::span<const solver::KnownSolution> known) {
    return search(position, stop, solver::SolveMode::Any, kCheckTime, known);
}

solver::SolveResult solveForHint(const BoardCells& position, const std::stop_token& stop,
                                 std::span<const solver::KnownSolution> known) {
    return search(position, stop, solver::SolveMode::OptimalElseAny, kHintTime, known);
}

void useHelpSearch(SolverSlot& slot, HelpSearch search, std::shared_ptr<const solver::KnownSolution> stored,
                   std::shared_ptr<const solver::KnownSolution> answered) {
    if (!slot.solver) {
        slot.stored = std::make_shared<SolverSlot::Stored>();
        // The search holds the shared Stored rather than the slot, so it does not depend on where
        // the slot lives.
        slot.solver = std::make_unique<PositionSolver>(
            [search, from = slot.stored](const BoardCells& position, const std::stop_token& stop) {
                std::vector<solver::KnownSolution> known;
                {
                    // The lock covers only the copying. Held during the search, it would make the
                    // frame wait whenever it hands over a solution.
                    const std::scoped_lock lock(from->mutex);
                    for (const auto& one : {from->solution, from->answered})
                        if (one) known.push_back(*one);
                }
                return search(position, stop, known);
            });
    }
    // Null here means the solver came from SolverSlot::put, which takes no known solutions.
    if (!slot.stored) return;
    const std::scoped_lock lock(slot.stored->mutex);
    // A null argument keeps the solution handed over earlier; it does not clear it.
    if (stored) slot.stored->solution = std::move(stored);
    if (answered) slot.stored->answered = std::move(answered);
}

}  // namespace ck
