// Push distances that know where the player can go: the fewest pushes that bring a box, alone on the
// board, to a goal when each push needs the player on the box's far side and the player can only get
// round the box the way the walls allow. A box in a corridor cannot be turned; one that stands in the
// only way between the player and its far side cannot be pushed at all. Other boxes only make it
// harder, so this stays a lower bound, and a stronger one than the push distance that lets the
// player stand anywhere.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/solver_board.hpp"

namespace ck::solver {

class SideDistances {
public:
    // Boards of more floor cells than this go without: the walls around every cell take the square
    // of the floor to work out.
    static constexpr std::size_t kMaxFloor = 1024;

    explicit SideDistances(const SolverBoard& board);

    [[nodiscard]] bool available() const noexcept { return !dist_.empty(); }
    // The sides of the box on `box` (a bit per direction) the player on `player` can get to, other
    // boxes left out. Only when available().
    [[nodiscard]] std::uint8_t sidesOf(Cell box, Cell player) const noexcept {
        if (index_[box] == kUnreachable || index_[player] == kUnreachable) return 0;
        return sides_[index_[box] * floorCount_ + index_[player]];
    }
    // Whether those are all its sides that are floor: then its distances do not depend on where the
    // player stands.
    [[nodiscard]] bool everySide(Cell box, std::uint8_t sides) const noexcept {
        return index_[box] == kUnreachable || sides == floorSides_[index_[box]];
    }
    // Pushes from a box on `box` to goal number `goal` with the player on one of `sides`, other boxes
    // left out; kUnreachable when none do it.
    [[nodiscard]] std::uint16_t distance(std::size_t goal, Cell box, std::uint8_t sides) const noexcept;

private:
    const SolverBoard* board_;
    std::vector<std::uint16_t> index_;  // floor index per cell; kUnreachable off the floor
    std::size_t floorCount_ = 0;
    // sides_[c * floorCount_ + p]: the sides of floor cell c (bit per direction) the player reaches
    // from floor cell p with c blocked.
    std::vector<std::uint8_t> sides_;
    std::vector<std::uint8_t> floorSides_;  // per floor cell, its sides that are floor
    // dist_[(goal * floorCount_ + c) * 4 + side]: pushes with the box on c and the player beside it.
    std::vector<std::uint16_t> dist_;
};

}  // namespace ck::solver
