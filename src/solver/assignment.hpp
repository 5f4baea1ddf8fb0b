// Minimum-cost assignment of rows to distinct columns, the solver's lower bound on the pushes still needed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "solver/search_budget.hpp"

namespace ck::solver {

inline constexpr std::int32_t kNoAssignment = 1 << 28;

// Reusable buffers, so the solver's inner loop allocates nothing.
class Assignment {
public:
    // cost[r * columns + c] for rows <= columns; entries >= kNoAssignment mean "not allowed".
    // Returns the least total cost over assignments of every row to a distinct column, or kNoAssignment
    // when every assignment uses a forbidden entry. With a budget, the work is charged to it and
    // kNoAssignment also comes back, unfinished, once it is exhausted: ask budget->exhausted().
    [[nodiscard]] std::int32_t minimumCost(std::span<const std::int32_t> cost, std::size_t rows,
                                           std::size_t columns, SearchBudget* budget = nullptr);

private:
    std::vector<std::int64_t> u_, v_, minv_;
    std::vector<std::size_t> match_, way_;
    std::vector<std::uint8_t> used_;
};

}  // namespace ck::solver
