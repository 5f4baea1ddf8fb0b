#include "solver/frozen_boxes.hpp"

namespace ck::solver {

namespace {

// Chains of boxes leaning on each other can branch; past this many box checks the answer is "not frozen",
// which only costs search time, never a solution.
constexpr std::int32_t kCheckBudget = 64;

}  // namespace

bool FrozenBoxes::deadlocked(std::span<const std::uint8_t> boxHere, Cell cell) {
    budget_ = kCheckBudget;
    const Verdict verdict = check(boxHere, cell);
    return verdict.frozen && verdict.offGoal;
}

bool FrozenBoxes::frozen(std::span<const std::uint8_t> boxHere, Cell cell) {
    budget_ = kCheckBudget;
    return check(boxHere, cell).frozen;
}

FrozenBoxes::Verdict FrozenBoxes::check(std::span<const std::uint8_t> boxHere, Cell cell) {
    const SolverBoard& board = *board_;
    if (--budget_ < 0) return {false, false};
    chain_[cell] = 1;
    bool offGoal = !board.goal[cell];
    // Axis 0 is up/down, axis 1 left/right, matching the direction order of the board.
    for (std::size_t axis = 0; axis < 2; ++axis) {
        const auto a = static_cast<Cell>(cell + board.offset[2 * axis]);
        const auto b = static_cast<Cell>(cell + board.offset[2 * axis + 1]);
        bool blocked =
            !board.floor[a] || !board.floor[b] || chain_[a] || chain_[b] || (board.dead[a] && board.dead[b]);
        for (const Cell n : {a, b}) {
            if (blocked) break;
            if (!boxHere[n]) continue;
            const Verdict next = check(boxHere, n);
            if (next.frozen) {
                blocked = true;
                offGoal = offGoal || next.offGoal;
            }
        }
        if (!blocked) {
            chain_[cell] = 0;
            return {false, false};
        }
    }
    chain_[cell] = 0;
    return {true, offGoal};
}

}  // namespace ck::solver
