// The solver's pruning steps, each switched off on its own, for the benchmarks that show what each
// one saves. A new step goes here once and both benchmarks measure it.
#pragma once

#include <array>
#include <cstdint>

#include "solver/solver.hpp"

namespace ck::solver {

struct PruningStepOff {
    const char* name;
    SolvePruning pruning;  // everything on but this step
};

inline constexpr std::array kPruningStepsOff{
    PruningStepOff{"dead squares", SolvePruning{.deadSquares = false}},
    PruningStepOff{"frozen boxes", SolvePruning{.frozenBoxes = false}},
    PruningStepOff{"matching bound", SolvePruning{.matchingBound = false}},
    PruningStepOff{"player's sides", SolvePruning{.playerSides = false}},
    PruningStepOff{"frozen boxes as walls", SolvePruning{.frozenGoals = false}},
    PruningStepOff{"box cluster deadlocks", SolvePruning{.boxClusters = false}},
    PruningStepOff{"corrals (any-solution search only)", SolvePruning{.corrals = false}},
    PruningStepOff{"walk to the first push", SolvePruning{.walkToPush = false}},
};

// The benchmark's argument range: one run per step.
inline constexpr std::int64_t kLastPruningStep = static_cast<std::int64_t>(kPruningStepsOff.size()) - 1;

}  // namespace ck::solver
