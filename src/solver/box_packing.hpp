// A stored position's boxes packed tight. The boxes are a set of cells a box can stand on, so a set
// is stored as its rank among all sets of that many cells (seven boxes among a hundred cells in
// 5 bytes instead of 14); where that rank does not fit in 64 bits (many boxes on a big board), each
// box as its cell's index in as few bits as the cell count needs. Either way two positions pack to
// the same bytes exactly when they hold the same boxes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "solver/solver_board.hpp"

namespace ck::solver {

class BoxPacking {
public:
    // Indexes the floor and the start's boxes (a box may start off the floor, where it never moves).
    explicit BoxPacking(const SolverBoard& board);

    // Bytes of one packed position (at least one, so an empty position is still a record).
    [[nodiscard]] std::size_t bytes() const noexcept { return bytes_; }
    // `boxes` sorted by cell, count() of them; writes bytes() bytes.
    void pack(std::span<const Cell> boxes, std::uint8_t* out) const noexcept;
    // The inverse: count() cells into `out`, sorted.
    void unpack(const std::uint8_t* in, Cell* out) const noexcept;
    [[nodiscard]] std::size_t count() const noexcept { return count_; }

private:
    [[nodiscard]] std::uint64_t choose(std::size_t n, std::size_t k) const noexcept {
        return choose_[k * cellOf_.size() + n];
    }

    std::vector<std::uint16_t> indexOf_;  // per cell
    std::vector<Cell> cellOf_;            // per index
    // choose(n, k) for n below the index count and k up to count(), saturated; empty when ranks do
    // not fit in 64 bits and boxes are stored as indices.
    std::vector<std::uint64_t> choose_;
    std::uint32_t bits_ = 1;
    std::size_t count_ = 0;
    std::size_t bytes_ = 1;
};

}  // namespace ck::solver
