// Generates stages of rising difficulty, each with a move-optimal solution.
//
// Per tier of box count: carve a room, put the goals in, pull the boxes away by reverse play, solve the
// result forwards to prove its optimum (a candidate that hits the state cap is dropped), keep only floor
// that play can reach, then score it. From each tier's pool, sorted by difficulty, stages are taken at
// evenly spaced quantiles. Work is split into candidates with their own random streams, so the same seed
// gives the same stages whatever the thread count.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/result.hpp"

namespace ck::levels {

// Raise whenever a change alters the stages made from a seed.
inline constexpr std::int32_t kGeneratorVersion = 2;

struct GenerateOptions {
    std::int32_t count = 1000;
    std::uint64_t seed = 1;
    unsigned threads = 0;               // 0: one per hardware thread
    std::uint64_t maxStates = 500'000;  // per forward solve; verify re-proves each stage within about as much
    std::function<void(const std::string&)> progress;  // optional
};

struct GeneratedStage {
    std::vector<std::string> rows;
    std::string solution;
    std::int32_t boxes = 0;
    std::int32_t moves = 0;
    std::int32_t pushes = 0;
    std::uint64_t searchEffort = 0;
    double difficulty = 0;
};

[[nodiscard]] Result<std::vector<GeneratedStage>> generateStages(const GenerateOptions& options);

}  // namespace ck::levels
