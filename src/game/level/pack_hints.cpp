/*
 * Runs a solver over a pack's unsolved levels on a background thread. The constructor fixes one
 * deadline for the whole pack, and run hands each solver call the time left until then, so a slow
 * level leaves less for those after it.
 */
#include "game/level/pack_hints.hpp"

#include <utility>

#include "game/level/map_data.hpp"

namespace ck {

PackHints::PackHints(LevelPack pack, PackSolver solve, std::chrono::milliseconds budget)
    : pack_(std::move(pack)), solve_(std::move(solve)) {
    const auto deadline = std::chrono::steady_clock::now() + budget;
    thread_ = std::jthread([this, deadline](const std::stop_token& stop) { run(stop, deadline); });
}

PackHints::~PackHints() {
    thread_.request_stop();
    if (thread_.joinable()) thread_.join();
}

void PackHints::wait() const {
    finished_.wait(false);
}

void PackHints::run(const std::stop_token& stop, std::chrono::steady_clock::time_point deadline) {
    for (std::size_t i = 0; i < pack_.levels.size() && solve_; ++i) {
        const auto timeLeft = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (stop.stop_requested() || timeLeft.count() <= 0) break;
        const PackLevel& level = pack_.levels[i];
        if (level.solved) continue;
        MapData data{level.rows, ""};
        auto stage = buildStage(data);
        if (!stage.ok()) continue;
        const std::optional<PackSolution> solution = solve_(stage.value(), stop, timeLeft);
        if (!solution || solution->moves.empty()) continue;
        const auto file = pack_.folder / ("mapdata" + std::to_string(i + 1));
        // Counted only once the file is written, so found() does not run ahead of what a reader
        // can load.
        if (writePackLevel(file, level, solution->moves, solution->shortest).ok()) ++found_;
    }
    // Also reached after a stop, a spent budget or with an empty solve_; without it wait() would
    // block for good.
    finished_ = true;
    finished_.notify_all();
}

}  // namespace ck
