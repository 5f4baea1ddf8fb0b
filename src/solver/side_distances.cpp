/*
 * Builds its tables once in the constructor, and lookups only read them. First, with each floor
 * cell blocked in turn, flood fills record which of its sides can be reached from the other floor
 * cells. Then a breadth-first search runs backwards from each goal over pairs of box cell and
 * player side, using the first table to tell where the player could have stood before a push.
 */
#include "solver/side_distances.hpp"

#include <algorithm>

namespace ck::solver {

namespace {

constexpr std::uint8_t kNoComponent = 0xFF;

}  // namespace

SideDistances::SideDistances(const SolverBoard& board)
    : board_(&board), index_(board.cellCount(), kUnreachable) {
    std::vector<Cell> cellOf;
    for (std::size_t c = 0; c < board.cellCount(); ++c) {
        if (!board.floor[c]) continue;
        index_[c] = static_cast<std::uint16_t>(cellOf.size());
        cellOf.push_back(static_cast<Cell>(c));
    }
    floorCount_ = cellOf.size();
    // Leaving here keeps dist_ empty, which is what available() tests. At the limit, sides_ takes
    // 1024 * 1024 entries of one byte.
    if (floorCount_ == 0 || floorCount_ > kMaxFloor) return;

    // Where the player can go with one cell blocked: the floor around it split into components,
    // each known by the sides of the blocked cell it touches.
    sides_.assign(floorCount_ * floorCount_, 0);
    floorSides_.assign(floorCount_, 0);
    std::vector<std::uint8_t> component(floorCount_);
    std::vector<Cell> queue;
    queue.reserve(floorCount_);
    for (std::size_t ci = 0; ci < floorCount_; ++ci) {
        const Cell c = cellOf[ci];
        std::fill(component.begin(), component.end(), kNoComponent);
        std::uint8_t maskOf[4] = {0, 0, 0, 0};
        for (std::uint8_t side = 0; side < 4; ++side) {
            const auto n = static_cast<Cell>(c + board.offset[side]);
            if (!board.floor[n]) continue;
            // A side already labelled was reached by an earlier side's fill, so it joins that
            // component instead of starting one. If sides 0 and 2 connect around c, both carry
            // label 0 and maskOf[0] ends as binary 0101.
            if (component[index_[n]] == kNoComponent) {
                queue.assign(1, n);
                component[index_[n]] = side;
                for (std::size_t head = 0; head < queue.size(); ++head) {
                    for (const std::int32_t off : board.offset) {
                        const auto next = static_cast<Cell>(queue[head] + off);
                        if (next == c || !board.floor[next] || component[index_[next]] != kNoComponent)
                            continue;
                        component[index_[next]] = side;
                        queue.push_back(next);
                    }
                }
            }
            maskOf[component[index_[n]]] |= static_cast<std::uint8_t>(1u << side);
            floorSides_[ci] |= static_cast<std::uint8_t>(1u << side);
        }
        for (std::size_t pi = 0; pi < floorCount_; ++pi) {
            // The blocked cell itself and floor cut off from all its sides keep the mask 0.
            if (component[pi] != kNoComponent) sides_[ci * floorCount_ + pi] = maskOf[component[pi]];
        }
    }

    // Pulls back from every goal over (box cell, player side): the box came from where the player
    // stands, pushed by the player one further back, who may have stood on any side of the box's old
    // cell joined to that one.
    dist_.assign(board.goals.size() * floorCount_ * 4, kUnreachable);
    struct State {
        Cell box;
        std::uint8_t side;
    };
    std::vector<State> open;
    for (std::size_t g = 0; g < board.goals.size(); ++g) {
        const Cell goal = board.goals[g];
        if (!board.floor[goal]) continue;
        std::uint16_t* dist = dist_.data() + g * floorCount_ * 4;
        open.clear();
        for (std::uint8_t side = 0; side < 4; ++side) {
            dist[index_[goal] * 4 + side] = 0;
            // Only sides that are floor are queued, here and through sidesOf() below, so the cell
            // two steps out is never more than one step off the floor.
            if (board.floor[static_cast<Cell>(goal + board.offset[side])]) open.push_back({goal, side});
        }
        for (std::size_t head = 0; head < open.size(); ++head) {
            const State at = open[head];
            const std::int32_t off = board.offset[at.side];
            const auto from = static_cast<Cell>(at.box + off);        // where the player stands now
            const auto pusher = static_cast<Cell>(at.box + 2 * off);  // where it stood to push
            if (!board.floor[pusher]) continue;
            // In a dead-end corridor of cells goal, a, b, the state (goal, side towards a) gives
            // from = a and pusher = b. With a blocked, b touches only the far side of a, so that
            // slot becomes 1 and the side facing the goal stays unreachable.
            const std::uint16_t d = static_cast<std::uint16_t>(dist[index_[at.box] * 4 + at.side] + 1);
            const std::uint8_t joined = sidesOf(from, pusher);
            for (std::uint8_t side = 0; side < 4; ++side) {
                if (!(joined & (1u << side))) continue;
                std::uint16_t& slot = dist[index_[from] * 4 + side];
                // States leave the queue in order of pushes, so the first value written is the
                // fewest and each state is queued at most once.
                if (slot != kUnreachable) continue;
                slot = d;
                open.push_back({from, side});
            }
        }
    }
}

std::uint16_t SideDistances::distance(std::size_t goal, Cell box, std::uint8_t sides) const noexcept {
    // Tested before the floor index, so a box already on its goal costs 0 even off the floor.
    if (box == board_->goals[goal]) return 0;
    if (index_[box] == kUnreachable) return kUnreachable;
    const std::uint16_t* dist = dist_.data() + (goal * floorCount_ + index_[box]) * 4;
    // An empty side mask leaves this value unchanged, so the result is kUnreachable.
    std::uint16_t best = kUnreachable;
    for (std::size_t side = 0; side < 4; ++side) {
        if (sides & (1u << side)) best = std::min(best, dist[side]);
    }
    return best;
}

}  // namespace ck::solver
