/*
 * Checks how many stars a move count earns against a target.
 */
#include "game/puzzle/star_rule.hpp"

#include <gtest/gtest.h>

namespace ck {
namespace {

TEST(StarRuleTest, StarsDropAsTheCountPassesEachMark) {
    struct Case {
        std::int64_t moves;
        std::int64_t target;
        std::int32_t stars;
    };
    // With target 12, three stars last up to 12 moves and two up to 42, which is 30 over; 43
    // leaves one.
    const Case cases[] = {
        {0, 12, 3},   {12, 12, 3}, {13, 12, 2}, {42, 12, 2}, {43, 12, 1},
        {500, 12, 1}, {0, 0, 3},   {1, 0, 2},   {30, 0, 2},  {31, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(starsFor(c.moves, c.target), c.stars) << c.moves << " moves, target " << c.target;
    }
}

}  // namespace
}  // namespace ck
