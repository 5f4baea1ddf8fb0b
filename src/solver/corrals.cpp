#include "solver/corrals.hpp"

#include <algorithm>
#include <limits>

namespace ck::solver {

Corrals::Corrals(const SolverBoard& board)
    : board_(&board), area_(board.cellCount(), 0), fence_(board.cellCount(), 0), kept_(board.cellCount(), 0) {
    queue_.reserve(board.cellCount());
}

Corrals::Verdict Corrals::examine(std::span<const Cell> around, std::span<const std::uint8_t> boxHere,
                                  std::span<const std::uint32_t> reached, std::uint32_t stamp) {
    const SolverBoard& board = *board_;
    // Each corral takes a stamp of its own; start them again long before they could wrap.
    if (areaStamp_ > std::numeric_limits<std::uint32_t>::max() - board.cellCount()) {
        std::fill(area_.begin(), area_.end(), 0);
        std::fill(fence_.begin(), fence_.end(), 0);
        std::fill(kept_.begin(), kept_.end(), 0);
        areaStamp_ = fenceStamp_ = keptStamp_ = 0;
    }
    examineStamp_ = areaStamp_ + 1;
    work_ = 0;
    Verdict verdict;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    // Every corral that matters touches a box: floor shut off by walls alone holds no box to move.
    for (const Cell b : around) {
        for (const std::int32_t off : board.offset) {
            const auto n = static_cast<Cell>(b + off);
            if (!board.floor[n] || boxHere[n] || reached[n] == stamp || area_[n] >= examineStamp_) continue;
            const Corral corral = judge(boxHere, reached, stamp, n);
            if (!corral.unsolved || !corral.pi) continue;
            if (corral.pushes == 0) return {.deadlocked = true};
            if (corral.pushes < fewest) {
                fewest = corral.pushes;
                ++keptStamp_;
                for (const Cell f : fenceBoxes_) kept_[f] = keptStamp_;
                verdict.restricted = true;
            }
        }
    }
    return verdict;
}

Corrals::Corral Corrals::judge(std::span<const std::uint8_t> boxHere, std::span<const std::uint32_t> reached,
                               std::uint32_t stamp, Cell first) {
    const SolverBoard& board = *board_;
    const std::uint32_t area = ++areaStamp_;
    const std::uint32_t fence = ++fenceStamp_;
    Corral corral;
    queue_.clear();
    fenceBoxes_.clear();
    queue_.push_back(first);
    area_[first] = area;
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        const Cell c = queue_[head];
        corral.unsolved = corral.unsolved || board.goal[c];
        for (const std::int32_t off : board.offset) {
            const auto n = static_cast<Cell>(c + off);
            if (!board.floor[n]) continue;
            if (boxHere[n]) {
                if (fence_[n] != fence) {
                    fence_[n] = fence;
                    fenceBoxes_.push_back(n);
                    corral.unsolved = corral.unsolved || !board.goal[n];
                }
            } else if (area_[n] != area) {
                // Free floor beside the corral is the corral: the player reaches none of it.
                area_[n] = area;
                queue_.push_back(n);
            }
        }
    }
    work_ += queue_.size();
    if (!corral.unsolved) return corral;

    for (const Cell b : fenceBoxes_) {
        for (const std::int32_t off : board.offset) {
            const auto from = static_cast<Cell>(b - off);
            const auto to = static_cast<Cell>(b + off);
            // Fence boxes stay put until the first fence push, and the player cannot get inside before
            // it; a push onto a dead square is in no solution.
            const bool never = !board.floor[from] || fence_[from] == fence || area_[from] == area ||
                               !board.floor[to] || fence_[to] == fence || board.dead[to];
            if (never) continue;
            if (area_[to] != area || reached[from] != stamp) {
                corral.pi = false;  // a push out of or along it, or one the player cannot make yet
                return corral;
            }
            ++corral.pushes;
        }
    }
    work_ += 4 * fenceBoxes_.size();
    return corral;
}

}  // namespace ck::solver
