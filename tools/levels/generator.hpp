// Generates stages of rising difficulty, each with a move-optimal solution.
//
// Per part of the stage plan (stage_plan.hpp): carve a room of one of the templates, put the goals in,
// pull the boxes away by reverse play, solve the result forwards to prove its optimum (a candidate that
// hits the state cap is dropped), keep only floor that play can reach, check the idea a tutorial stage
// teaches, then score it. Each part's stages are the candidates of its pool nearest one rising target
// curve, capped so that no block of 50 stages has a lower median difficulty than the block before
// (stage_placement.hpp), with no layout twice up to rotation and reflection and no telling 4x4 wall
// pattern in more than five stages of a hundred. Work is split into candidates with their own random
// streams, so the same seed gives the same stages whatever the thread count.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/result.hpp"

namespace ck::levels {

// Raise whenever a change alters the stages made from a seed.
inline constexpr std::int32_t kGeneratorVersion = 8;

struct GenerateOptions {
    std::int32_t count = 1000;
    std::uint64_t seed = 1;
    unsigned threads = 0;  // 0: one per hardware thread
    // The most positions one forward solve may store; each part of the set has its own lower cap
    // (stage_plan.hpp), and verify re-proves each stage within about as much.
    std::uint64_t maxStates = 4'000'000;
    std::function<void(const std::string&)> progress;  // optional
    // Only this part of the plan (1-based), alone, to tune its settings; 0: the whole set.
    std::size_t onlyPart = 0;
    // A folder that keeps each part's drawn candidates, to place the stages again without drawing them;
    // empty: none.
    std::filesystem::path poolCache;
};

struct GeneratedStage {
    std::vector<std::string> rows;
    std::string solution;
    std::int32_t boxes = 0;
    std::int32_t moves = 0;
    std::int32_t pushes = 0;
    std::uint64_t searchEffort = 0;
    double difficulty = 0;
    std::string roomTemplate;  // the kind of room it was carved from (room_templates.hpp)
};

[[nodiscard]] Result<std::vector<GeneratedStage>> generateStages(const GenerateOptions& options);

}  // namespace ck::levels
