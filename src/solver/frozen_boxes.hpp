// Freeze deadlocks: boxes that can never be pushed again, so a box among them off its goal dooms the
// position.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "solver/solver_board.hpp"

namespace ck::solver {

class FrozenBoxes {
public:
    explicit FrozenBoxes(const SolverBoard& board) : board_(&board), chain_(board.cellCount(), 0) {}

    // True when the box on `cell` is frozen (blocked on both axes by walls, dead squares or other frozen
    // boxes) and it or a box frozen together with it stands off a goal. `boxHere` marks every box cell.
    // Only meaningful when there are as many boxes as goals: extra boxes may freeze anywhere.
    [[nodiscard]] bool deadlocked(std::span<const std::uint8_t> boxHere, Cell cell);
    // True when the box on `cell` is frozen, on a goal or not.
    [[nodiscard]] bool frozen(std::span<const std::uint8_t> boxHere, Cell cell);

private:
    struct Verdict {
        bool frozen;
        bool offGoal;
    };
    Verdict check(std::span<const std::uint8_t> boxHere, Cell cell);

    const SolverBoard* board_;
    std::vector<std::uint8_t> chain_;  // boxes on the current chain of the check count as walls
    std::int32_t budget_ = 0;
};

}  // namespace ck::solver
