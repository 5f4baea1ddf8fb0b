// Deadlocks among a few boxes leaning on each other: the pushed box and the boxes touching it (by side
// or corner, nearest first, up to kMaxBoxes) are taken alone on the board, every other box lifted off,
// and a tiny search asks whether those boxes can still all stand on goals at once. If they cannot,
// neither can they with the other boxes in the way: a solution of the whole board with the other
// boxes' pushes left out solves the few (a walk only gets easier with fewer boxes, and each push goes
// to a cell that was free of every box). So a "no" is exact. Boxes already on goals take part like any
// other, and a group all on goals is never a deadlock. A "don't know" (the tiny search ran past its
// cap) counts as no deadlock, which only costs search time.
//
// This finds the small deadlock patterns (boxes and walls in 2x2, 2x3 and 3x3 windows, closed
// diagonals, boxes that can only be pushed along a wall without a goal) where the search meets them,
// and remembers each group's answer for the rest of the search.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "solver/solver_board.hpp"

namespace ck::solver {

class BoxClusterDeadlocks {
public:
    // Three boxes pruned the most for the time on solver_bench's hard stage, the stress set's 7-box
    // group and the positions reached in play; four cost more search than they saved.
    static constexpr std::size_t kMaxBoxes = 3;

    explicit BoxClusterDeadlocks(const SolverBoard& board);

    // True when the boxes around `pushed` can never all stand on goals together, whatever the other
    // boxes do. `boxHere` marks every box; `player` is where the player stands. Only meaningful when
    // there are as many boxes as goals: extra boxes need not reach a goal.
    [[nodiscard]] bool deadlocked(std::span<const std::uint8_t> boxHere, Cell pushed, Cell player);

    // The memory its remembered answers hold (they are forgotten past a fixed count).
    [[nodiscard]] std::size_t bytes() const noexcept;

private:
    // A group's boxes (sorted), then the player's cell; the cells a smaller group leaves are 0, which
    // is a wall of the padding, so no two groups share a key.
    using Key = std::array<Cell, kMaxBoxes + 1>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept;
    };

    std::size_t gatherGroup(std::span<const std::uint8_t> boxHere, Cell pushed);
    [[nodiscard]] bool solvable(const Key& start, std::size_t count);
    void walkFrom(Cell player);  // marks what the player reaches around the group's boxes
    [[nodiscard]] std::uint32_t estimate(const Key& state, std::size_t count) const;
    [[nodiscard]] bool allOnGoals(const Key& state, std::size_t count) const;

    const SolverBoard* board_;
    std::vector<std::uint16_t> nearestGoal_;  // fewest pushes from a cell to any goal
    std::vector<std::uint8_t> groupHere_;     // the boxes of the group being searched
    std::vector<std::uint32_t> reachStamp_;
    std::uint32_t stamp_ = 0;
    std::vector<Cell> queue_;
    std::array<Cell, kMaxBoxes> group_{};

    std::unordered_map<Key, bool, KeyHash> answers_;
    std::unordered_set<Key, KeyHash> visited_;
    std::vector<std::pair<std::uint32_t, Key>> open_;  // a heap on the estimate, lowest first
};

}  // namespace ck::solver
