#include "solver/box_packing.hpp"

#include <algorithm>
#include <bit>
#include <limits>

namespace ck::solver {

namespace {

constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > kSaturated - b ? kSaturated : a + b;
}

std::size_t bytesFor(std::uint64_t bits) {
    return std::max<std::size_t>(1, (bits + 7) / 8);
}

// Pascal's triangle: returns choose(n, k), saturated; into `table`, when given, choose(m, j) at
// j * n + m for m < n and j <= k.
std::uint64_t pascal(std::size_t n, std::size_t k, std::vector<std::uint64_t>* table) {
    std::vector<std::uint64_t> row(n + 1, 1);  // choose(m, j) for m = 0..n, starting at j = 0
    std::vector<std::uint64_t> next(n + 1);
    if (table != nullptr) table->assign((k + 1) * n, 0);
    for (std::size_t j = 0;; ++j) {
        if (table != nullptr)
            std::copy(row.begin(), row.end() - 1, table->begin() + static_cast<std::ptrdiff_t>(j * n));
        if (j == k) return row[n];
        next[0] = 0;
        for (std::size_t m = 1; m <= n; ++m) next[m] = saturatingAdd(next[m - 1], row[m - 1]);
        row.swap(next);
    }
}

}  // namespace

BoxPacking::BoxPacking(const SolverBoard& board)
    : indexOf_(board.cellCount(), 0), count_(board.boxes.size()) {
    std::vector<std::uint8_t> holdsBox = board.floor;
    for (const Cell b : board.boxes) holdsBox[b] = 1;
    // Cells are indexed in their own order, so sorted boxes have sorted indices.
    for (std::size_t c = 0; c < holdsBox.size(); ++c) {
        if (!holdsBox[c]) continue;
        indexOf_[c] = static_cast<std::uint16_t>(cellOf_.size());
        cellOf_.push_back(static_cast<Cell>(c));
    }
    const std::size_t n = cellOf_.size();
    if (n > 1) bits_ = static_cast<std::uint32_t>(std::bit_width(n - 1));
    bytes_ = bytesFor(std::uint64_t{count_} * bits_);

    // Ranks are used when the count of all sets fits in 64 bits and takes fewer bytes.
    const std::uint64_t sets = pascal(n, count_, nullptr);
    if (sets == kSaturated || count_ == 0) return;
    const std::size_t rankBytes = bytesFor(static_cast<std::uint64_t>(std::bit_width(sets - 1)));
    if (rankBytes >= bytes_) return;
    pascal(n, count_, &choose_);
    bytes_ = rankBytes;
}

void BoxPacking::pack(std::span<const Cell> boxes, std::uint8_t* out) const noexcept {
    if (!choose_.empty()) {
        // The colexicographic rank: the sets of the first k boxes below index a number choose(a, k).
        std::uint64_t rank = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) rank += choose(indexOf_[boxes[i]], i + 1);
        for (std::size_t i = 0; i < bytes_; ++i, rank >>= 8) out[i] = static_cast<std::uint8_t>(rank);
        return;
    }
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
    if (!choose_.empty()) {
        std::uint64_t rank = 0;
        for (std::size_t i = bytes_; i-- > 0;) rank = rank << 8 | in[i];
        // From the last box down: the highest index whose count of sets still fits in the rank. The
        // indices only fall, so one walk down the floor finds them all; that beat a binary search
        // per box (its branches go either way at random).
        std::size_t lo = cellOf_.size();
        for (std::size_t i = count_; i-- > 0;) {
            --lo;
            while (choose(lo, i + 1) > rank) --lo;  // stops at i at the latest: choose(i, i + 1) = 0
            out[i] = cellOf_[lo];
            rank -= choose(lo, i + 1);
        }
        return;
    }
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
