// A stored position's boxes packed tight: each box as its index among the cells a box can ever stand
// on, in as few bits as that count needs. Seven boxes on a board of a hundred floor cells take 7 bytes
// instead of 14, and a board's positions are compared byte for byte as before.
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
    // `boxes` in the board's order; writes bytes() bytes, unused bits cleared.
    void pack(std::span<const Cell> boxes, std::uint8_t* out) const noexcept;
    // The inverse: count() cells into `out`.
    void unpack(const std::uint8_t* in, Cell* out) const noexcept;
    [[nodiscard]] std::size_t count() const noexcept { return count_; }

private:
    std::vector<std::uint16_t> indexOf_;  // per cell
    std::vector<Cell> cellOf_;            // per index
    std::uint32_t bits_ = 1;
    std::size_t count_ = 0;
    std::size_t bytes_ = 1;
};

}  // namespace ck::solver
