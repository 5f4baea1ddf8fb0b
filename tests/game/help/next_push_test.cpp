/*
 * Checks that a solution written in letters becomes the walk up to its first push, with the pushed
 * box's cell before and after.
 */
#include "game/help/next_push.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

// Small letters walk, capitals push, and y grows downwards. From (5, 5), "urD" walks over (5, 4)
// and (6, 4), then pushes the box from (6, 5) to (6, 6).
struct NextPushCase {
    const char* name;
    std::string solution;
    std::vector<PosObject> path;
    PosObject box;
    PosObject to;
};

// The keeper starts on (5, 5).
const NextPushCase kNext[] = {
    {"PushAtOnce", "Rll", {}, {6, 5}, {7, 5}},
    {"WalkThenPush", "urD", {{5, 4}, {6, 4}}, {6, 5}, {6, 6}},
    {"OnlyTheFirstPush", "lUUR", {{4, 5}}, {4, 4}, {4, 3}},
};

class NextPushTest : public testing::TestWithParam<NextPushCase> {};

TEST_P(NextPushTest, WalksToTheFirstPushOfTheSolution) {
    const NextPushCase& c = GetParam();
    const auto push = nextPushOf({5, 5}, c.solution);
    ASSERT_TRUE(push.has_value());
    EXPECT_EQ(push->path, c.path);
    EXPECT_EQ(push->box, c.box);
    EXPECT_EQ(push->to, c.to);
}

INSTANTIATE_TEST_SUITE_P(Cases, NextPushTest, testing::ValuesIn(kNext),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(NextPushTest, NoPushOrABadLetterGivesNone) {
    // In "uxR" the bad letter comes before the push.
    for (const char* solution : {"", "udlr", "uxR"}) {
        SCOPED_TRACE(solution);
        EXPECT_FALSE(nextPushOf({0, 0}, solution).has_value());
    }
}

}  // namespace
}  // namespace ck
