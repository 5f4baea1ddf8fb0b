// Which boxes to point at when a position can no longer be solved, so the player sees why: the
// boxes that can never reach a goal (frozen, or on a dead square) when there are any; otherwise the
// boxes that close off an area the keeper can no longer enter; otherwise every box off its goal.
#pragma once

#include <vector>

#include "game/puzzle/board_rules.hpp"

namespace ck {

// Per box of `cells` (same order): whether it is one of the boxes that cause the dead end.
[[nodiscard]] std::vector<bool> stuckCause(const BoardCells& cells);

}  // namespace ck
