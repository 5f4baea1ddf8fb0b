// How long a search may go on: a stop request from outside and an optional limit of wall-clock time.
//
// The search reports the work it does in small units (a cell walked, a matching step) and the clock and
// the stop flag are read once enough work has piled up, so a stop is honoured within a millisecond or
// two however long a single position takes on a big board, and a small board pays next to nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <stop_token>

namespace ck::solver {

class SearchBudget {
public:
    using Clock = std::chrono::steady_clock;

    // maxTime <= 0 means no time limit.
    SearchBudget(std::stop_token stop, std::chrono::milliseconds maxTime);

    // Adds `units` of work; true once a stop was requested or the time is up, and from then on.
    bool spend(std::uint64_t units) noexcept {
        if (exhausted_) return true;
        pending_ += units;
        if (pending_ < kUnitsBetweenChecks) return false;
        pending_ = 0;
        return check();
    }
    // Whether a stop or the time limit has been seen (no new look at the clock).
    [[nodiscard]] bool exhausted() const noexcept { return exhausted_; }
    [[nodiscard]] std::chrono::milliseconds elapsed() const noexcept;

private:
    // About 20 µs of search between looks at the clock: reading it costs some 20 ns.
    static constexpr std::uint64_t kUnitsBetweenChecks = 1 << 14;
    bool check() noexcept;

    std::stop_token stop_;
    Clock::time_point start_;
    Clock::time_point deadline_;
    bool timed_;
    bool exhausted_ = false;
    std::uint64_t pending_ = 0;
};

}  // namespace ck::solver
