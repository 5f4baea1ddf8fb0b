/*
 * Passes one position at a time to a worker thread and its result back, with the shared fields
 * guarded by mutex_. ask() fills waiting_ and raises latest_; run() takes the position, solves it
 * with the lock released and posts answer_ only if its ticket is still the newest.
 */
#include "game/help/position_solver.hpp"

#include <utility>

namespace ck {

PositionSolver::PositionSolver(Solve solve) : solve_(std::move(solve)) {
    thread_ = std::jthread([this](const std::stop_token& quit) { run(quit); });
}

PositionSolver::~PositionSolver() {
    {
        const std::scoped_lock lock(mutex_);
        // Both stops are requested under one lock. Otherwise run() could start a question with a
        // fresh stopWork_ between them, and the join would wait for that whole search.
        stopWork_.request_stop();
        thread_.request_stop();
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::uint64_t PositionSolver::ask(BoardCells position) {
    std::uint64_t ticket = 0;
    {
        const std::scoped_lock lock(mutex_);
        stopWork_.request_stop();
        waiting_ = std::move(position);
        ticket = ++latest_;
        answer_.reset();
    }
    changed_.notify_all();
    return ticket;
}

void PositionSolver::cancel() {
    {
        const std::scoped_lock lock(mutex_);
        stopWork_.request_stop();
        waiting_.reset();
        ++latest_;  // an answer still on its way belongs to no question now
        answer_.reset();
    }
    changed_.notify_all();
}

std::optional<PositionSolver::Answer> PositionSolver::take() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(answer_, std::nullopt);
}

bool PositionSolver::busy() const {
    const std::scoped_lock lock(mutex_);
    // Before the first question both tickets are 0, so equality alone would report an idle solver
    // as busy.
    return waiting_.has_value() || (working_ != 0 && working_ == latest_);
}

void PositionSolver::waitIdle() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && (working_ == 0 || working_ != latest_); });
}

void PositionSolver::run(const std::stop_token& quit) {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, quit, [this] { return waiting_.has_value(); });
        if (quit.stop_requested()) return;
        BoardCells position = std::move(*waiting_);
        waiting_.reset();
        working_ = latest_;
        // A requested stop cannot be withdrawn, so each question needs a new source. It is made
        // under the lock that took the question, so a later ask() or cancel() reaches this search.
        stopWork_ = std::stop_source();
        const std::stop_token stop = stopWork_.get_token();
        lock.unlock();
        solver::SolveResult result = solve_(position, stop);
        lock.lock();
        if (working_ == latest_ && !stop.stop_requested()) answer_ = Answer{working_, std::move(result)};
        working_ = 0;
        changed_.notify_all();
    }
}

}  // namespace ck
