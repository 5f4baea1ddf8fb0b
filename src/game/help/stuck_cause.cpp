/*
 * Picks the boxes to blame when a position cannot be solved, as one flag per box in the order of
 * cells.box. stuckCause() tries the boxes stuckBoxes() reports, then those fencing off an area,
 * then those off a goal, and the first two answer only if they flag something. The fence test
 * floods the keeper's reach and compares the cells around each box with it.
 */
#include "game/help/stuck_cause.hpp"

#include <algorithm>

#include "game/puzzle/cell_grid.hpp"
#include "game/puzzle/deadlock.hpp"

namespace ck {

namespace {

// The cells the keeper reaches without pushing, boxes counted as walls.
std::vector<std::uint8_t> keeperArea(const CellGrid& grid, const std::vector<std::int32_t>& boxAt,
                                     PosObject keeper) {
    std::vector<std::uint8_t> reached(static_cast<std::size_t>(grid.size()), 0);
    const std::int32_t start = grid.index(keeper);
    // A keeper on a cell that is not open reaches nothing, so no box can then count as a fence.
    if (!grid.open(start)) return reached;
    std::vector<std::int32_t> stack{start};
    // Cells are marked when pushed, not when popped, so none enters the stack twice.
    reached[static_cast<std::size_t>(start)] = 1;
    while (!stack.empty()) {
        const std::int32_t at = stack.back();
        stack.pop_back();
        for (std::size_t d = 0; d < kSteps.size(); ++d) {
            const std::int32_t n = grid.next(at, d);
            // open() is tested ahead of the two lookups that use n as an index.
            if (!grid.open(n) || reached[static_cast<std::size_t>(n)] != 0 ||
                boxAt[static_cast<std::size_t>(n)] != CellGrid::kNone)
                continue;
            reached[static_cast<std::size_t>(n)] = 1;
            stack.push_back(n);
        }
    }
    return reached;
}

// Boxes with the keeper's area on one side and a free cell it cannot reach on another: the fence
// of a closed area.
std::vector<bool> fenceBoxes(const BoardCells& cells, const CellGrid& grid) {
    std::vector<bool> fence(cells.box.size(), false);
    const std::vector<std::int32_t> boxAt = boxIndexByCell(grid, cells);
    const std::vector<std::uint8_t> reached = keeperArea(grid, boxAt, cells.character);
    auto free = [&](std::int32_t i) {
        return grid.open(i) && boxAt[static_cast<std::size_t>(i)] == CellGrid::kNone;
    };
    for (std::size_t b = 0; b < cells.box.size(); ++b) {
        const std::int32_t at = grid.index(cells.box[b]);
        if (!grid.open(at)) continue;
        bool touchesKeeper = false, touchesClosed = false;
        for (std::size_t d = 0; d < kSteps.size(); ++d) {
            const std::int32_t n = grid.next(at, d);
            if (!free(n)) continue;
            (reached[static_cast<std::size_t>(n)] != 0 ? touchesKeeper : touchesClosed) = true;
        }
        // A box plugging a corridor has a reached cell on one side and an unreached one on the
        // other, so it is flagged. In an open room the keeper walks round it, both sides are
        // reached and it is not.
        fence[b] = touchesKeeper && touchesClosed;
    }
    return fence;
}

bool any(const std::vector<bool>& flags) {
    return std::find(flags.begin(), flags.end(), true) != flags.end();
}

}  // namespace

std::vector<bool> stuckCause(const BoardCells& cells) {
    const DeadSquares squares(cells);
    if (std::vector<bool> stuck = stuckBoxes(cells, squares); any(stuck)) return stuck;
    if (std::vector<bool> fence = fenceBoxes(cells, squares.grid()); any(fence)) return fence;
    // The last resort has no any() check: with every box on a goal or at kBombedCell, the result
    // is all false.
    std::vector<bool> offGoal(cells.box.size(), false);
    for (std::size_t b = 0; b < cells.box.size(); ++b)
        offGoal[b] = cells.box[b] != kBombedCell && !onGoal(cells.point, cells.box[b]);
    return offGoal;
}

}  // namespace ck
