// Moves written as letters of the common notation: l, r, u, d for walks, L, R, U, D for pushes.
#pragma once

#include <span>
#include <string>

#include "game/level/pos_object.hpp"
#include "game/puzzle/board_rules.hpp"

namespace ck {

// The letter of a one-cell step (column offset, row offset; rows grow downwards).
[[nodiscard]] char moveLetter(PosObject step, bool push) noexcept;

// The steps played on `cells` through the board rules, each written with whether it pushed; it stops
// at the first step the board refuses and after the step that ends the stage.
[[nodiscard]] std::string replayLetters(BoardCells cells, std::span<const PosObject> steps);

}  // namespace ck
