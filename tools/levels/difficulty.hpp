// How hard a stage is, from its optimal solution and the effort of finding it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/result.hpp"
#include "game/level/stage.hpp"
#include "solver/solver.hpp"

namespace ck::levels {

struct SolutionShape {
    std::int32_t moves = 0;
    std::int32_t pushes = 0;
    std::int32_t boxChanges = 0;  // pushes of another box than the push before
    std::int32_t boxLines = 0;    // runs of pushes of one box in one direction
};

// Replays `solution` through the board rules. Fails when a step is refused or the stage does not end
// exactly with the last step.
[[nodiscard]] Result<SolutionShape> shapeOf(const Stage& stage, const std::string& solution);

// Grows with every ingredient: players feel long solutions, many separate box lines, frequent switching
// between boxes, more boxes and positions that take a search to see through. The search effort weighs
// most: a long solution that is plain to see is not hard, a short one that needs a deep search is.
[[nodiscard]] double difficultyOf(const SolutionShape& shape, std::size_t boxes, std::uint64_t searchEffort);

// The difficulty search: the solver's pruning whose effort `generate` and `stats` count, as it stood
// when the figure was set. A faster search would expand fewer positions on some stages than on others,
// reorder a set and move the medians its checks hold it to; so every pruning step added to the solver
// later is switched off here, while the game, `verify` and `solve` search with all of them.
inline constexpr solver::SolvePruning kDifficultySearch{.corrals = false, .walkToPush = false};

}  // namespace ck::levels
