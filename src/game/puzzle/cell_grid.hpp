// A dense view of a board's cells for the searches that help the player (tap paths, deadlock
// marks): which cells a keeper or a box may stand on, and where the boxes are.
//
// A cell is open when a floor tile lies there and no wall or invisible wall stands on it, which is
// exactly what the step rules of board_rules.hpp ask of the cell 1 ahead of a walk and 2 ahead of a
// push. The grid spans the floor tiles' bounding box; anything outside it is closed, including a
// bombed wall's parking cell.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/level/pos_object.hpp"
#include "game/puzzle/board_rules.hpp"

namespace ck {

// Up, down, left, right as (moveH, moveV), the order every search tries them in.
inline constexpr std::array<PosObject, 4> kSteps{PosObject{0, -1}, PosObject{0, 1}, PosObject{-1, 0},
                                                 PosObject{1, 0}};

class CellGrid {
public:
    static constexpr std::int32_t kNone = -1;
    // A grid bigger than this many cells is treated as empty: no search runs on it.
    static constexpr std::int64_t kMaxCells = 1 << 16;

    explicit CellGrid(const BoardCells& cells);

    [[nodiscard]] std::int32_t size() const noexcept { return static_cast<std::int32_t>(open_.size()); }
    // kNone outside the grid.
    [[nodiscard]] std::int32_t index(PosObject cell) const noexcept;
    [[nodiscard]] PosObject cell(std::int32_t index) const noexcept;
    // The neighbour of `index` one step in kSteps[direction]; kNone outside.
    [[nodiscard]] std::int32_t next(std::int32_t index, std::size_t direction) const noexcept;
    [[nodiscard]] bool open(std::int32_t index) const noexcept {
        return index >= 0 && index < size() && open_[static_cast<std::size_t>(index)] != 0;
    }

private:
    std::int32_t minX_ = 0, minY_ = 0, width_ = 0, height_ = 0;
    std::vector<std::uint8_t> open_;
};

// Which box stands on each cell of a grid (kNone where none does).
[[nodiscard]] std::vector<std::int32_t> boxIndexByCell(const CellGrid& grid, const BoardCells& cells);

}  // namespace ck
