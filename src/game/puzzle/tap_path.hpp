// Shortest step sequences for tap-to-walk: walking the keeper to a cell, and pushing one box to a
// cell. Each step is a (moveH, moveV) pair as the direction controls give it, so a path plays
// through the board's own step rules one ordinary step at a time.
//
// Both searches count moves (keeper steps), the unit the move counter and the stars use. Neither
// pushes any box but the chosen one. nullopt when no such path exists (or the search would be
// unreasonably large); an empty path when the goal already holds.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "game/level/pos_object.hpp"
#include "game/puzzle/board_rules.hpp"

namespace ck {

using StepPath = std::vector<PosObject>;

// The keeper walks to `target` without pushing anything.
[[nodiscard]] std::optional<StepPath> walkPath(const BoardCells& cells, PosObject target);

// Box `boxIndex` ends on `target`; the keeper walks and pushes only that box on the way.
[[nodiscard]] std::optional<StepPath> pushPath(const BoardCells& cells, std::size_t boxIndex,
                                               PosObject target);

}  // namespace ck
