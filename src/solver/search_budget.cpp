/*
 * Reads the stop flag and the clock, and latches the outcome that spend() then returns without
 * looking again.
 */
#include "solver/search_budget.hpp"

#include <utility>

namespace ck::solver {

SearchBudget::SearchBudget(std::stop_token stop, std::chrono::milliseconds maxTime)
    : stop_(std::move(stop)), start_(Clock::now()), deadline_(start_ + maxTime), timed_(maxTime.count() > 0) {
    // A stop requested before construction exhausts the budget before any work is spent.
    check();
}

bool SearchBudget::check() noexcept {
    exhausted_ = stop_.stop_requested() || (timed_ && Clock::now() >= deadline_);
    return exhausted_;
}

std::chrono::milliseconds SearchBudget::elapsed() const noexcept {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_);
}

}  // namespace ck::solver
