#include "solver/box_packing.hpp"

#include <algorithm>
#include <bit>

namespace ck::solver {

BoxPacking::BoxPacking(const SolverBoard& board)
    : indexOf_(board.cellCount(), 0), count_(board.boxes.size()) {
    std::vector<std::uint8_t> holdsBox = board.floor;
    for (const Cell b : board.boxes) holdsBox[b] = 1;
    // Cells are indexed in their own order, so sorted boxes pack to sorted indices.
    for (std::size_t c = 0; c < holdsBox.size(); ++c) {
        if (!holdsBox[c]) continue;
        indexOf_[c] = static_cast<std::uint16_t>(cellOf_.size());
        cellOf_.push_back(static_cast<Cell>(c));
    }
    if (cellOf_.size() > 1) bits_ = static_cast<std::uint32_t>(std::bit_width(cellOf_.size() - 1));
    bytes_ = std::max<std::size_t>(1, (count_ * bits_ + 7) / 8);
}

void BoxPacking::pack(std::span<const Cell> boxes, std::uint8_t* out) const noexcept {
    std::uint64_t pending = 0;
    std::uint32_t held = 0;
    std::size_t written = 0;
    for (const Cell b : boxes) {
        pending |= std::uint64_t{indexOf_[b]} << held;
        held += bits_;
        for (; held >= 8; held -= 8) {
            out[written++] = static_cast<std::uint8_t>(pending);
            pending >>= 8;
        }
    }
    for (; written < bytes_; ++written) {
        out[written] = static_cast<std::uint8_t>(pending);
        pending >>= 8;
    }
}

void BoxPacking::unpack(const std::uint8_t* in, Cell* out) const noexcept {
    const std::uint64_t mask = (std::uint64_t{1} << bits_) - 1;
    std::uint64_t pending = 0;
    std::uint32_t held = 0;
    std::size_t read = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        for (; held < bits_; held += 8) pending |= std::uint64_t{in[read++]} << held;
        out[i] = cellOf_[pending & mask];
        pending >>= bits_;
        held -= bits_;
    }
}

}  // namespace ck::solver
