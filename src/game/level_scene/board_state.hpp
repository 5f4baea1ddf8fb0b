// The board as the step rules see it, for the searches that help the player: the board controller's
// own value, not a copy rebuilt from its pieces.
#pragma once

#include "game/level_scene/game_control.hpp"
#include "game/puzzle/board_rules.hpp"

namespace ck {

[[nodiscard]] inline const BoardCells& boardCellsOf(const GameControl& control) noexcept {
    return control.board();
}

}  // namespace ck
