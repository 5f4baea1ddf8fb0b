/*
 * Flattens a board into a row-by-row array of open flags and converts between cells, indices and
 * neighbours. The constructor fixes the rectangle and flags; the lookups only read them. If it
 * returns early, the size stays 0 and index() and next() give kNone throughout.
 */
#include "game/puzzle/cell_grid.hpp"

#include "game/puzzle/cell_bounds.hpp"

namespace ck {

CellGrid::CellGrid(const BoardCells& cells) {
    const CellBounds bounds = CellBounds{}.include(cells.caro);
    if (bounds.empty()) return;
    const std::int64_t width = bounds.width(), height = bounds.height();
    // A hostile level file could spread two tiles billions of cells apart.
    if (width * height > kMaxCells) return;
    // These must be set before the loops below, because index() reads them.
    minX_ = static_cast<std::int32_t>(bounds.minX);
    minY_ = static_cast<std::int32_t>(bounds.minY);
    width_ = static_cast<std::int32_t>(width);
    height_ = static_cast<std::int32_t>(height);
    open_.assign(static_cast<std::size_t>(width * height), 0);
    for (const PosObject& tile : cells.caro) {
        if (const std::int32_t i = index(tile); i != kNone) open_[static_cast<std::size_t>(i)] = 1;
    }
    // Blockers come after the floor because caro also has tiles under walls; the other order would
    // reopen them.
    for (const auto* blockers : {&cells.wall, &cells.inviWall}) {
        for (const PosObject& piece : *blockers) {
            if (const std::int32_t i = index(piece); i != kNone) open_[static_cast<std::size_t>(i)] = 0;
        }
    }
}

std::int32_t CellGrid::index(PosObject cell) const noexcept {
    const std::int64_t x = static_cast<std::int64_t>(cell.posX) - minX_;
    const std::int64_t y = static_cast<std::int64_t>(cell.posY) - minY_;
    // Each axis is checked by itself, or a cell past the right edge would pass for one in the next
    // row. With minimum (2, 3) and width 4, cell (5, 4) gives 1 * 4 + 3 = 7.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kNone;
    return static_cast<std::int32_t>(y * width_ + x);
}

PosObject CellGrid::cell(std::int32_t index) const noexcept {
    // Avoids dividing by a zero width on an empty grid.
    if (width_ == 0) return kBombedCell;
    return {minX_ + index % width_, minY_ + index / width_};
}

std::int32_t CellGrid::next(std::int32_t index, std::size_t direction) const noexcept {
    if (index < 0 || index >= size() || direction >= kSteps.size()) return kNone;
    const PosObject at = cell(index);
    return this->index({at.posX + kSteps[direction].posX, at.posY + kSteps[direction].posY});
}

std::vector<std::int32_t> boxIndexByCell(const CellGrid& grid, const BoardCells& cells) {
    std::vector<std::int32_t> byCell(static_cast<std::size_t>(grid.size()), CellGrid::kNone);
    for (std::size_t b = 0; b < cells.box.size(); ++b) {
        // Boxes outside the grid are skipped, and of two on one cell the later index stays.
        if (const std::int32_t i = grid.index(cells.box[b]); i != CellGrid::kNone)
            byCell[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(b);
    }
    return byCell;
}

}  // namespace ck
