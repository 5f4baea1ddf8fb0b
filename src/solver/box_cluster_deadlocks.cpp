#include "solver/box_cluster_deadlocks.hpp"

#include <algorithm>

namespace ck::solver {

namespace {

// Positions a group's tiny search may store before it says "don't know". A group that can still be
// solved mostly shows it within a few pushes (the search goes for the goals first); on the benchmarks
// a cap of 100 pruned nearly as much as 400 in less time.
constexpr std::size_t kMaxPositions = 100;
// Remembered answers, some 40 bytes each; past this many they are forgotten and found again.
constexpr std::size_t kMaxAnswers = std::size_t{1} << 17;

constexpr auto kLowestFirst = [](const auto& a, const auto& b) { return a.first > b.first; };

// The group's few cells in order; written out because std::sort on part of a short array trips
// GCC's array-bounds warning.
void sortCells(Cell* cells, std::size_t count) {
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t k = i; k > 0 && cells[k] < cells[k - 1]; --k) std::swap(cells[k], cells[k - 1]);
    }
}

}  // namespace

std::size_t BoxClusterDeadlocks::KeyHash::operator()(const Key& key) const noexcept {
    std::uint64_t h = 0;
    for (const Cell c : key) h = (h ^ c) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(h ^ h >> 29);
}

BoxClusterDeadlocks::BoxClusterDeadlocks(const SolverBoard& board)
    : board_(&board),
      nearestGoal_(board.cellCount(), kUnreachable),
      groupHere_(board.cellCount(), 0),
      reachStamp_(board.cellCount(), 0) {
    const std::size_t cells = board.cellCount();
    for (std::size_t g = 0; g < board.goals.size(); ++g) {
        for (std::size_t c = 0; c < cells; ++c)
            nearestGoal_[c] = std::min(nearestGoal_[c], board.pushDistance[g * cells + c]);
    }
    queue_.reserve(cells);
}

std::size_t BoxClusterDeadlocks::bytes() const noexcept {
    // A node of the map: its key and answer, the link and the hash kept beside them.
    constexpr std::size_t kNodeBytes = sizeof(Key) + 2 * sizeof(void*) + sizeof(std::size_t);
    return answers_.size() * kNodeBytes + answers_.bucket_count() * sizeof(void*) +
           visited_.size() * kNodeBytes + visited_.bucket_count() * sizeof(void*) +
           open_.capacity() * sizeof(open_[0]);
}

bool BoxClusterDeadlocks::deadlocked(std::span<const std::uint8_t> boxHere, Cell pushed, Cell player) {
    // A box with open floor on all four sides does not hold a group fast: whatever deadlock its
    // neighbours are in was there before this push.
    bool leansOnSomething = false;
    for (const std::int32_t off : board_->offset) {
        const auto n = static_cast<Cell>(pushed + off);
        leansOnSomething = leansOnSomething || !board_->floor[n] || boxHere[n];
    }
    if (!leansOnSomething) return false;
    const std::size_t count = gatherGroup(boxHere, pushed);
    if (count < 2) return false;  // a box alone: the push distances already know

    Key key{};
    std::copy_n(group_.begin(), count, key.begin());
    sortCells(key.data(), count);
    // After a push the player stands beside the pushed box, so its own cell keys the answer nearly as
    // well as its room would, without walking the room on every look-up.
    key[count] = player;
    if (allOnGoals(key, count)) return false;
    if (const auto known = answers_.find(key); known != answers_.end()) return known->second;
    const bool dead = !solvable(key, count);
    if (answers_.size() >= kMaxAnswers) answers_.clear();
    answers_.emplace(key, dead);
    return dead;
}

// The pushed box, then the boxes touching the group by side or corner, nearest first.
std::size_t BoxClusterDeadlocks::gatherGroup(std::span<const std::uint8_t> boxHere, Cell pushed) {
    const std::int32_t w = board_->width;
    const std::array<std::int32_t, 8> around{-w - 1, -w, -w + 1, -1, 1, w - 1, w, w + 1};
    std::size_t count = 0;
    group_[count++] = pushed;
    for (std::size_t head = 0; head < count && count < kMaxBoxes; ++head) {
        for (const std::int32_t off : around) {
            const auto n = static_cast<Cell>(group_[head] + off);
            const auto end = group_.begin() + static_cast<std::ptrdiff_t>(count);
            if (!boxHere[n] || std::find(group_.begin(), end, n) != end) continue;
            group_[count++] = n;
            if (count == kMaxBoxes) break;
        }
    }
    return count;
}

void BoxClusterDeadlocks::walkFrom(Cell player) {
    ++stamp_;
    queue_.clear();
    queue_.push_back(player);
    reachStamp_[player] = stamp_;
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        const Cell c = queue_[head];
        for (const std::int32_t off : board_->offset) {
            const auto n = static_cast<Cell>(c + off);
            if (board_->floor[n] && !groupHere_[n] && reachStamp_[n] != stamp_) {
                reachStamp_[n] = stamp_;
                queue_.push_back(n);
            }
        }
    }
}

std::uint32_t BoxClusterDeadlocks::estimate(const Key& state, std::size_t count) const {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += nearestGoal_[state[i]];
    return sum;
}

bool BoxClusterDeadlocks::allOnGoals(const Key& state, std::size_t count) const {
    for (std::size_t i = 0; i < count; ++i) {
        if (!board_->goal[state[i]]) return false;
    }
    return true;
}

// Best-first on the pushes still needed (each box's nearest goal), no push onto a dead square: a group
// that can be solved is then usually solved at once. The player's cell, not its room, tells positions
// apart: a room would be walked for every push tried, and the cap keeps the search small either way.
bool BoxClusterDeadlocks::solvable(const Key& start, std::size_t count) {
    const SolverBoard& board = *board_;
    visited_.clear();
    open_.clear();
    visited_.insert(start);
    open_.emplace_back(estimate(start, count), start);
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), kLowestFirst);
        const Key state = open_.back().second;
        open_.pop_back();

        for (std::size_t i = 0; i < count; ++i) groupHere_[state[i]] = 1;
        walkFrom(state[count]);
        for (std::size_t i = 0; i < count; ++i) groupHere_[state[i]] = 0;
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t d = 0; d < 4; ++d) {
                const Cell was = state[i];
                const auto from = static_cast<Cell>(was - board.offset[d]);
                const auto to = static_cast<Cell>(was + board.offset[d]);
                const Cell* end = state.data() + count;
                if (reachStamp_[from] != stamp_ || !board.floor[to] || board.dead[to] ||
                    std::find(state.data(), end, to) != end)
                    continue;
                Key next = state;
                next[i] = to;
                sortCells(next.data(), count);
                next[count] = was;
                if (allOnGoals(next, count)) return true;
                if (!visited_.insert(next).second) continue;
                if (visited_.size() > kMaxPositions) return true;  // don't know
                open_.emplace_back(estimate(next, count), next);
                std::push_heap(open_.begin(), open_.end(), kLowestFirst);
            }
        }
    }
    return false;
}

}  // namespace ck::solver
