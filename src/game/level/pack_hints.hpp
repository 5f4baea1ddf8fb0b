// Works out the solutions a player's pack came without, on a thread of its own, so the pack opens
// at once and its hints arrive while it is played.
//
// The levels are taken in pack order; each solution found is written into its level file at once
// (writePackLevel: a reader sees the old file or the new one), marked when it may not be the shortest. A
// level the solver gives up on, and every level left when the budget of solving time is spent, keeps a file
// without a solution: its hint says none is known. Destroying the PackHints asks the solver to stop and waits
// for it.
//
// The thread touches only the pack's folder and its own counters, never the engine.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "game/level/level_pack.hpp"
#include "game/level/stage.hpp"

namespace ck {

// A solution for the stage, or nullopt when none was found, a stop came or timeLeft (what remains
// of the pack's solving time) ran out.
using PackSolver = std::function<std::optional<PackSolution>(const Stage& stage, std::stop_token stop,
                                                             std::chrono::milliseconds timeLeft)>;

class PackHints {
public:
    // Starts on the levels of pack whose files in pack.folder have no solution.
    PackHints(LevelPack pack, PackSolver solve, std::chrono::milliseconds budget);
    ~PackHints();
    PackHints(const PackHints&) = delete;
    PackHints& operator=(const PackHints&) = delete;

    // Whether every level has been tried, or the budget ran out.
    [[nodiscard]] bool finished() const noexcept { return finished_.load(); }
    // Solutions found and written so far.
    [[nodiscard]] std::int32_t found() const noexcept { return found_.load(); }
    // Blocks until finished (tests, and tools that need the whole pack solved).
    void wait() const;

private:
    void run(const std::stop_token& stop, std::chrono::steady_clock::time_point deadline);

    LevelPack pack_;
    PackSolver solve_;
    std::atomic<bool> finished_{false};
    std::atomic<std::int32_t> found_{0};
    std::jthread thread_;  // last: it starts once everything it reads exists
};

}  // namespace ck
