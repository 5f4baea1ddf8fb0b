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

    // Keeps the last minimumCost's solution, of a square matrix, as the base for the one below.
    void keepAsBase();
    // As minimumCost, for a square matrix that differs from the base's only in `column`: the base's
    // solution with that column's row set free again and one augmenting path, O(rows^2) instead of
    // O(rows^3). The base stays as it was.
    [[nodiscard]] std::int32_t minimumCostWithColumnChanged(std::span<const std::int32_t> cost,
                                                            std::size_t rows, std::size_t column,
                                                            SearchBudget* budget = nullptr);

private:
    // Adds row r (1-based) to the assignment of the rows before it; false when the budget ran out.
    bool addRow(std::span<const std::int32_t> cost, std::size_t columns, std::size_t r, SearchBudget* budget);
    [[nodiscard]] std::int32_t total(std::span<const std::int32_t> cost, std::size_t columns) const;

    std::vector<std::int64_t> u_, v_, minv_;
    std::vector<std::size_t> match_, way_;
    std::vector<std::uint8_t> used_;
    std::vector<std::int64_t> baseU_, baseV_;
    std::vector<std::size_t> baseMatch_;
};

}  // namespace ck::solver
