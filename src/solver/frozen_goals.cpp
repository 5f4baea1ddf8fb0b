/*
 * Keeps each table in a map keyed by the exact wall list, so a repeated set is only looked up;
 * returned pointers survive later insertions because map nodes do not move.
 */
#include "solver/frozen_goals.hpp"

namespace ck::solver {

const std::uint16_t* FrozenGoals::distancesWith(std::span<const Cell> walls) {
    std::vector<Cell> key(walls.begin(), walls.end());
    if (const auto known = tables_.find(key); known != tables_.end()) return known->second.data();
    const std::size_t tableBytes = board_->pushDistance.size() * sizeof(std::uint16_t);
    // A set refused here is not recorded, while tables already kept are still served.
    if (bytes_ + tableBytes > kMaxBytes) return nullptr;
    std::vector<std::uint8_t> floor = board_->floor;
    for (const Cell w : walls) floor[w] = 0;
    bytes_ += tableBytes;
    return tables_.emplace(std::move(key), pushDistancesOver(*board_, floor)).first->second.data();
}

}  // namespace ck::solver
