// The cells of the live board pieces as the step rules see them, for the searches that help the
// player. Pieces whose objects are gone are left out.
#pragma once

#include "game/puzzle/board_rules.hpp"
#include "game/puzzle/game_control.hpp"

namespace ck {

[[nodiscard]] BoardCells boardCellsOf(const GameControl& control);

}  // namespace ck
