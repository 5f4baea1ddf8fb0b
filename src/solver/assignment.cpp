#include "solver/assignment.hpp"

#include <algorithm>

#include "engine/core/assert.hpp"

namespace ck::solver {

namespace {

constexpr std::int64_t kBig = 1LL << 40;

}  // namespace

// The Hungarian method with potentials, O(rows^2 * columns). Forbidden entries keep a large finite cost
// so the potentials stay exact; any optimum that needs one is reported as no assignment.
std::int32_t Assignment::minimumCost(std::span<const std::int32_t> cost, std::size_t rows,
                                     std::size_t columns, SearchBudget* budget) {
    CK_ASSERT(rows <= columns && cost.size() >= rows * columns, "an assignment needs a column for every row");
    if (rows == 0) return 0;
    u_.assign(rows + 1, 0);
    v_.assign(columns + 1, 0);
    match_.assign(columns + 1, 0);  // match_[c] = 1-based row assigned to column c, 0 for none
    way_.assign(columns + 1, 0);
    for (std::size_t r = 1; r <= rows; ++r) {
        if (!addRow(cost, columns, r, budget)) return kNoAssignment;
    }
    return total(cost, columns);
}

void Assignment::keepAsBase() {
    baseU_ = u_;
    baseV_ = v_;
    baseMatch_ = match_;
}

// Every other column's entries are as in the base, so its potentials still bound them and its matched
// entries stay tight; the changed column gets the largest potential that bounds its new entries. Only
// the row that had the column is left to assign, which is one more step of the method above.
std::int32_t Assignment::minimumCostWithColumnChanged(std::span<const std::int32_t> cost, std::size_t rows,
                                                      std::size_t column, SearchBudget* budget) {
    CK_ASSERT(baseMatch_.size() == rows + 1 && column < rows && cost.size() >= rows * rows,
              "a changed column of the square matrix kept as the base");
    u_ = baseU_;
    v_ = baseV_;
    match_ = baseMatch_;
    const std::size_t c = column + 1;
    const std::size_t freed = match_[c];
    match_[c] = 0;
    std::int64_t bound = kBig;
    for (std::size_t r = 1; r <= rows; ++r) {
        bound = std::min(bound, std::min<std::int64_t>(cost[(r - 1) * rows + column], kNoAssignment) - u_[r]);
    }
    v_[c] = bound;
    if (!addRow(cost, rows, freed, budget)) return kNoAssignment;
    return total(cost, rows);
}

bool Assignment::addRow(std::span<const std::int32_t> cost, std::size_t columns, std::size_t r,
                        SearchBudget* budget) {
    match_[0] = r;
    std::size_t c0 = 0;
    minv_.assign(columns + 1, kBig);
    used_.assign(columns + 1, 0);
    do {
        // One augmenting step is O(columns); a matching of hundreds of boxes takes a good part
        // of a second, which a stop must not wait for.
        if (budget != nullptr && budget->spend(columns)) return false;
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
    return true;
}

std::int32_t Assignment::total(std::span<const std::int32_t> cost, std::size_t columns) const {
    std::int64_t sum = 0;
    for (std::size_t c = 1; c <= columns; ++c) {
        if (match_[c] == 0) continue;
        const std::int32_t entry = cost[(match_[c] - 1) * columns + (c - 1)];
        if (entry >= kNoAssignment) return kNoAssignment;
        sum += entry;
    }
    return sum >= kNoAssignment ? kNoAssignment : static_cast<std::int32_t>(sum);
}

}  // namespace ck::solver
