// The cells of the live board pieces as the step rules see them, for the searches that help the
// player. Pieces whose objects are gone are left out.
#pragma once

#include "game/level_scene/game_control.hpp"
#include "game/puzzle/board_rules.hpp"

namespace ck {

[[nodiscard]] BoardCells boardCellsOf(const GameControl& control);

}  // namespace ck
