#include "solver/assignment.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <vector>

namespace ck::solver {
namespace {

// Every assignment of rows to distinct columns, tried one by one.
std::int32_t byTryingAll(const std::vector<std::int32_t>& cost, std::size_t rows, std::size_t columns) {
    std::vector<std::size_t> order(columns);
    std::iota(order.begin(), order.end(), 0);
    std::int64_t best = kNoAssignment;
    do {
        std::int64_t total = 0;
        for (std::size_t r = 0; r < rows && total < kNoAssignment; ++r)
            total += std::min(cost[r * columns + order[r]], kNoAssignment);
        best = std::min(best, total);
    } while (std::next_permutation(order.begin(), order.end()));
    return best >= kNoAssignment ? kNoAssignment : static_cast<std::int32_t>(best);
}

// Square and wide matrices (more boxes than goals), some entries forbidden (a box that cannot reach
// a goal), some with no assignment at all.
TEST(Assignment, AgreesWithTryingEveryAssignment) {
    std::mt19937 dice(5);
    Assignment assignment;
    int impossible = 0;
    for (int round = 0; round < 400; ++round) {
        const std::size_t columns = 1 + dice() % 6;
        const std::size_t rows = 1 + dice() % columns;
        std::vector<std::int32_t> cost(rows * columns);
        for (std::int32_t& c : cost)
            c = dice() % 4 == 0 ? kNoAssignment : static_cast<std::int32_t>(dice() % 30);
        const std::int32_t expected = byTryingAll(cost, rows, columns);
        impossible += expected == kNoAssignment ? 1 : 0;
        ASSERT_EQ(assignment.minimumCost(cost, rows, columns), expected) << "round " << round;
    }
    EXPECT_GT(impossible, 10) << "the rounds include matrices with no assignment";
}

// A square matrix solved once, then one column changed at a time from it (as a push moves one box):
// each answer is the changed matrix's own minimum, and the base stays the first matrix's.
TEST(Assignment, ResolvesAChangedColumnFromTheBase) {
    std::mt19937 dice(11);
    Assignment assignment;
    int impossible = 0, changed = 0;
    for (int round = 0; round < 200; ++round) {
        const std::size_t n = 1 + dice() % 6;
        std::vector<std::int32_t> base(n * n);
        for (std::int32_t& c : base)
            c = dice() % 5 == 0 ? kNoAssignment : static_cast<std::int32_t>(dice() % 30);
        ASSERT_EQ(assignment.minimumCost(base, n, n), byTryingAll(base, n, n));
        assignment.keepAsBase();
        for (int change = 0; change < 4; ++change) {
            std::vector<std::int32_t> cost = base;
            const std::size_t column = dice() % n;
            for (std::size_t r = 0; r < n; ++r)
                cost[r * n + column] =
                    dice() % 5 == 0 ? kNoAssignment : static_cast<std::int32_t>(dice() % 30);
            const std::int32_t expected = byTryingAll(cost, n, n);
            impossible += expected == kNoAssignment ? 1 : 0;
            changed += expected != byTryingAll(base, n, n) ? 1 : 0;
            ASSERT_EQ(assignment.minimumCostWithColumnChanged(cost, n, column), expected)
                << "round " << round << ", change " << change;
        }
    }
    EXPECT_GT(impossible, 10) << "the changes include matrices with no assignment";
    EXPECT_GT(changed, 400) << "most changes move the minimum";
}

// An exhausted budget stops the work at once; the answer is then unfinished and says so.
TEST(Assignment, StopsWhenItsBudgetIsExhausted) {
    std::stop_source stop;
    stop.request_stop();
    SearchBudget budget(stop.get_token(), std::chrono::milliseconds(0));
    const std::vector<std::int32_t> cost{1, 2, 3, 4};
    Assignment assignment;
    EXPECT_EQ(assignment.minimumCost(cost, 2, 2, &budget), kNoAssignment);
    EXPECT_TRUE(budget.exhausted());
    EXPECT_EQ(assignment.minimumCost(cost, 2, 2), 5) << "without the budget it is worked out";
}

}  // namespace
}  // namespace ck::solver
