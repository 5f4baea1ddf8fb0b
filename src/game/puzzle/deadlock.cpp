#include "game/puzzle/deadlock.hpp"

#include <deque>

namespace ck {

namespace {

constexpr std::size_t kUp = 0, kDown = 1, kLeft = 2, kRight = 3;

// The freeze test of one board: boxes being checked count as walls, so a pair or a ring of boxes
// holding each other is found without looping.
class FreezeCheck {
public:
    FreezeCheck(const DeadSquares& squares, std::vector<std::int32_t> boxAt)
        : squares_(squares), grid_(squares.grid()), boxAt_(std::move(boxAt)), asWall_(boxAt_.size(), 0) {}

    bool frozen(std::int32_t at) {
        asWall_[static_cast<std::size_t>(at)] = 1;
        const bool result = held(at, kLeft, kRight) && held(at, kUp, kDown);
        asWall_[static_cast<std::size_t>(at)] = 0;
        return result;
    }

private:
    [[nodiscard]] bool wallLike(std::int32_t i) const {
        return !grid_.open(i) || asWall_[static_cast<std::size_t>(i)] != 0;
    }

    // The box at `at` cannot move along the axis of directions a and b.
    bool held(std::int32_t at, std::size_t a, std::size_t b) {
        const std::int32_t sideA = grid_.next(at, a), sideB = grid_.next(at, b);
        // A wall on either side: the keeper cannot stand there to push away from it, nor the box go
        // into it.
        if (wallLike(sideA) || wallLike(sideB)) return true;
        if (squares_.deadAt(sideA) && squares_.deadAt(sideB)) return true;
        for (const std::int32_t side : {sideA, sideB}) {
            if (boxAt_[static_cast<std::size_t>(side)] != CellGrid::kNone && frozen(side)) return true;
        }
        return false;
    }

    const DeadSquares& squares_;
    const CellGrid& grid_;
    std::vector<std::int32_t> boxAt_;
    std::vector<std::uint8_t> asWall_;
};

}  // namespace

DeadSquares::DeadSquares(const BoardCells& cells)
    : grid_(cells),
      live_(static_cast<std::size_t>(grid_.size()), 0),
      goal_(static_cast<std::size_t>(grid_.size()), 0),
      wall_(cells.wall) {
    std::deque<std::int32_t> queue;
    for (const PosObject& goal : cells.point) {
        const std::int32_t i = grid_.index(goal);
        if (!grid_.open(i) || goal_[static_cast<std::size_t>(i)] != 0) continue;
        goal_[static_cast<std::size_t>(i)] = 1;
        live_[static_cast<std::size_t>(i)] = 1;
        queue.push_back(i);
    }
    // A box on live cell y pushed there in direction d came from x = y - d with the keeper on
    // x - d: both must be open.
    while (!queue.empty()) {
        const std::int32_t y = queue.front();
        queue.pop_front();
        for (std::size_t d = 0; d < kSteps.size(); ++d) {
            const std::size_t back = d ^ 1U;  // kSteps pairs opposite directions
            const std::int32_t x = grid_.next(y, back);
            const std::int32_t keeper = grid_.next(x, back);
            if (!grid_.open(x) || !grid_.open(keeper) || live_[static_cast<std::size_t>(x)] != 0) continue;
            live_[static_cast<std::size_t>(x)] = 1;
            queue.push_back(x);
        }
    }
}

bool DeadSquares::sameLayout(const BoardCells& cells) const {
    return cells.wall == wall_;
}

std::vector<bool> stuckBoxes(const BoardCells& cells, const DeadSquares& squares) {
    std::vector<bool> stuck(cells.box.size(), false);
    const CellGrid& grid = squares.grid();
    if (grid.size() == 0) return stuck;
    FreezeCheck freeze(squares, boxIndexByCell(grid, cells));
    for (std::size_t b = 0; b < cells.box.size(); ++b) {
        const std::int32_t at = grid.index(cells.box[b]);
        if (!grid.open(at) || squares.goalAt(at)) continue;
        stuck[b] = squares.deadAt(at) || freeze.frozen(at);
    }
    return stuck;
}

}  // namespace ck
