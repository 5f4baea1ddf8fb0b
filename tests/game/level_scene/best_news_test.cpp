/*
 * Checks the sentence bestNews makes from the old best, the moves used and the target, one table
 * row at a time.
 */
#include "game/level_scene/best_news.hpp"

#include <gtest/gtest.h>

namespace ck {
namespace {

struct NewsCase {
    std::int32_t oldBest;
    std::int32_t moves;
    std::int64_t target;
    const char* line;
};

// An old best of 0 means no earlier solve. In the third row 31 - 24 gives 7 fewer and 24 - 20
// gives 4 over.
const NewsCase kNews[] = {
    {0, 24, 20, "First solve, 4 moves over the target"},
    {0, 20, 20, "First solve, right on the target"},
    {31, 24, 20, "New best: 7 moves fewer than 31, 4 moves over the target"},
    {25, 24, 23, "New best: 1 move fewer than 25, 1 move over the target"},
    {30, 18, 20, "New best: 12 moves fewer than 30, 2 moves under the target!"},
    {24, 24, 20, ""},  // the same count again is no new best
    {20, 26, 20, ""},
};

TEST(BestNewsTest, SaysByHowMuchAndHowFarFromTheTarget) {
    for (const NewsCase& c : kNews) EXPECT_EQ(bestNews(c.oldBest, c.moves, c.target), c.line) << c.oldBest << " " << c.moves;
}

}  // namespace
}  // namespace ck
