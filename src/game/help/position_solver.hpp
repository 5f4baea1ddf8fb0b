// Answers "can this position be solved, and how" on a thread of its own, so the frame never waits
// for the solver.
//
// One question at a time: a new ask() takes the place of the one before, which is told to stop
// (its answer, should it still arrive, is dropped). The frame takes answers with take(). Destroying
// the PositionSolver stops the question under way and joins its thread, within the few
// milliseconds the solver needs to notice a stop.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "game/puzzle/board_rules.hpp"
#include "solver/solve_position.hpp"
#include "solver/solver.hpp"

namespace ck {

class PositionSolver {
public:
    // How a question is solved; it must honour the stop token. Tests pass one they can hold back.
    using Solve = std::function<solver::SolveResult(const BoardCells& position, std::stop_token stop)>;

    struct Answer {
        std::uint64_t ticket = 0;
        solver::SolveResult result;
    };

    explicit PositionSolver(Solve solve);
    ~PositionSolver();
    PositionSolver(const PositionSolver&) = delete;
    PositionSolver& operator=(const PositionSolver&) = delete;

    // Asks about `position` instead of whatever was asked before; returns the answer's ticket.
    std::uint64_t ask(BoardCells position);
    // Drops the question under way or waiting, if any.
    void cancel();
    // The answer to the latest question, once, when it is there.
    [[nodiscard]] std::optional<Answer> take();
    // Whether the latest question is still being worked on (or waits for the thread).
    [[nodiscard]] bool busy() const;
    // Blocks until the latest question is answered or dropped (headless runs and tests).
    void waitIdle() const;

private:
    void run(const std::stop_token& quit);

    Solve solve_;
    mutable std::mutex mutex_;
    mutable std::condition_variable_any changed_;
    std::optional<BoardCells> waiting_;
    std::uint64_t latest_ = 0;   // ticket of the newest question
    std::uint64_t working_ = 0;  // ticket the thread works on, 0 when idle
    std::stop_source stopWork_;
    std::optional<Answer> answer_;
    std::jthread thread_;  // last: it starts once everything it reads exists
};

// A component's PositionSolver. Components are copied field by field (Instantiate); a copy starts
// with no solver of its own rather than sharing the original's thread.
struct SolverSlot {
    SolverSlot() = default;
    SolverSlot(const SolverSlot&) noexcept {}
    SolverSlot& operator=(const SolverSlot&) noexcept { return *this; }  // NOLINT: copies nothing
    ~SolverSlot() = default;

    // A search of the caller's own (tests hold answers back with one), kept whatever the stage.
    void put(PositionSolver::Solve solve) {
        solver = std::make_unique<PositionSolver>(std::move(solve));
        stored.reset();
    }

    // The known solutions the game's own search answers from (useHelpSearch): handed from the frame
    // to the search's thread, which takes them as each question starts.
    struct Stored {
        std::mutex mutex;
        std::shared_ptr<const solver::KnownSolution> solution;  // the stage's stored one
        std::shared_ptr<const solver::KnownSolution> answered;  // the last answer, proven shortest
    };

    std::unique_ptr<PositionSolver> solver;
    std::shared_ptr<Stored> stored;  // null unless the search is the game's own
};

}  // namespace ck
