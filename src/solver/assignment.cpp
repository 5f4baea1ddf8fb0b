#include "solver/assignment.hpp"

#include <algorithm>

#include "engine/core/assert.hpp"

namespace ck::solver {

// The Hungarian method with potentials, O(rows^2 * columns). Forbidden entries keep a large finite cost
// so the potentials stay exact; any optimum that needs one is reported as no assignment.
std::int32_t Assignment::minimumCost(std::span<const std::int32_t> cost, std::size_t rows,
                                     std::size_t columns, SearchBudget* budget) {
    CK_ASSERT(rows <= columns && cost.size() >= rows * columns, "an assignment needs a column for every row");
    if (rows == 0) return 0;
    constexpr std::int64_t kBig = 1LL << 40;
    u_.assign(rows + 1, 0);
    v_.assign(columns + 1, 0);
    match_.assign(columns + 1, 0);  // match_[c] = 1-based row assigned to column c, 0 for none
    way_.assign(columns + 1, 0);
    for (std::size_t r = 1; r <= rows; ++r) {
        match_[0] = r;
        std::size_t c0 = 0;
        minv_.assign(columns + 1, kBig);
        used_.assign(columns + 1, 0);
        do {
            // One augmenting step is O(columns); a matching of hundreds of boxes takes a good part
            // of a second, which a stop must not wait for.
            if (budget != nullptr && budget->spend(columns)) return kNoAssignment;
            used_[c0] = 1;
            const std::size_t r0 = match_[c0];
            std::int64_t delta = kBig;
            std::size_t c1 = 0;
            for (std::size_t c = 1; c <= columns; ++c) {
                if (used_[c]) continue;
                const std::int64_t entry =
                    std::min<std::int64_t>(cost[(r0 - 1) * columns + (c - 1)], kNoAssignment);
                const std::int64_t reduced = entry - u_[r0] - v_[c];
                if (reduced < minv_[c]) {
                    minv_[c] = reduced;
                    way_[c] = c0;
                }
                if (minv_[c] < delta) {
                    delta = minv_[c];
                    c1 = c;
                }
            }
            for (std::size_t c = 0; c <= columns; ++c) {
                if (used_[c]) {
                    u_[match_[c]] += delta;
                    v_[c] -= delta;
                } else {
                    minv_[c] -= delta;
                }
            }
            c0 = c1;
        } while (match_[c0] != 0);
        do {
            const std::size_t c1 = way_[c0];
            match_[c0] = match_[c1];
            c0 = c1;
        } while (c0 != 0);
    }
    std::int64_t total = 0;
    for (std::size_t c = 1; c <= columns; ++c) {
        if (match_[c] == 0) continue;
        const std::int32_t entry = cost[(match_[c] - 1) * columns + (c - 1)];
        if (entry >= kNoAssignment) return kNoAssignment;
        total += entry;
    }
    return total >= kNoAssignment ? kNoAssignment : static_cast<std::int32_t>(total);
}

}  // namespace ck::solver
