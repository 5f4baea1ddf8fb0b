// Boxes that can no longer reach a goal, for the warning mark on the board. A warning only: the
// board never refuses a step because of it.
//
// Two kinds are found, both certain (a box marked can never reach a goal, whatever the player
// does):
//  - a dead square: a cell from which no sequence of pushes, ignoring every other box, brings a
//    box to any goal. Found once per layout by pulling boxes backwards from the goals.
//  - a frozen box off its goal: it can move along neither axis, because on each axis a wall (or
//    the grid's end), two dead squares, or another box that is itself frozen holds it.
#pragma once

#include <cstdint>
#include <vector>

#include "game/puzzle/board_rules.hpp"
#include "game/puzzle/cell_grid.hpp"

namespace ck {

class DeadSquares {
public:
    // From the walls, floor tiles and goals of `cells`; the boxes and the keeper do not matter.
    explicit DeadSquares(const BoardCells& cells);

    [[nodiscard]] bool dead(PosObject cell) const noexcept { return deadAt(grid_.index(cell)); }
    [[nodiscard]] const CellGrid& grid() const noexcept { return grid_; }
    [[nodiscard]] bool deadAt(std::int32_t index) const noexcept {
        return grid_.open(index) && live_[static_cast<std::size_t>(index)] == 0;
    }
    [[nodiscard]] bool goalAt(std::int32_t index) const noexcept {
        return grid_.open(index) && goal_[static_cast<std::size_t>(index)] != 0;
    }
    // Whether this map was made for the layout of `cells` (a bombed wall changes the layout).
    [[nodiscard]] bool sameLayout(const BoardCells& cells) const;

private:
    CellGrid grid_;
    std::vector<std::uint8_t> live_;
    std::vector<std::uint8_t> goal_;
    std::vector<PosObject> wall_;
};

// Per box of `cells` (same order): true when it can never reach a goal.
[[nodiscard]] std::vector<bool> stuckBoxes(const BoardCells& cells, const DeadSquares& squares);

}  // namespace ck
