// Boxes frozen on goals never move again, so for the boxes still free they are walls: a goal room
// whose way in a frozen box has closed can take no more boxes, which the push distances of the open
// board cannot see. The push distances with them as walls, worked out once for each set of frozen
// boxes the search meets.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "solver/solver_board.hpp"

namespace ck::solver {

class FrozenGoals {
public:
    explicit FrozenGoals(const SolverBoard& board) : board_(&board) {}

    // Push distances laid out as SolverBoard::pushDistance with the cells of `walls` (sorted) walled
    // up; nullptr once the tables kept would take more than kMaxBytes (the search then goes without).
    [[nodiscard]] const std::uint16_t* distancesWith(std::span<const Cell> walls);

private:
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

    const SolverBoard* board_;
    std::map<std::vector<Cell>, std::vector<std::uint16_t>> tables_;
    std::size_t bytes_ = 0;
};

}  // namespace ck::solver
