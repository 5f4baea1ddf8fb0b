/*
 * Replays short solution strings on one fixed corridor: a good one must be accepted with its move
 * and push counts, a bad one refused with a message that names the reason.
 */
#include "solver/solution_replay.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/stage.hpp"

namespace ck::solver {
namespace {

struct ReplayCase {
    const char* name;
    const char* solution;
    const char* error;  // nullptr when the solution is good
};

// GoogleTest finds this by argument-dependent lookup, so failures show the name, not raw bytes.
void PrintTo(const ReplayCase& c, std::ostream* os) {
    *os << c.name;
}

class SolutionReplay : public testing::TestWithParam<ReplayCase> {};

TEST_P(SolutionReplay, AcceptsOnlyWhatTheRulesPlayToTheEnd) {
    // The player starts at x = 1, the box at 3, the goal at 4: "r" walks to 2, "R" pushes the box
    // onto the goal.
    MapData data{std::vector<std::string>{"#######", "#@ $. #", "#######"}, ""};
    const auto stage = buildStage(data);
    ASSERT_TRUE(stage.ok());
    const ReplayCase& c = GetParam();
    const auto replay = replaySolution(cellsOf(stage.value()), c.solution);
    if (c.error == nullptr) {
        ASSERT_TRUE(replay.ok()) << replay.error();
        // These counts belong to "rR", the one good case; another good solution may need its own.
        EXPECT_EQ(replay.value().moves, 2);
        EXPECT_EQ(replay.value().pushes, 1);
        return;
    }
    ASSERT_FALSE(replay.ok());
    EXPECT_NE(replay.error().find(c.error), std::string::npos) << replay.error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolutionReplay,
    testing::Values(ReplayCase{"Good", "rR", nullptr}, ReplayCase{"PushInLowerCase", "rr", "upper case"},
                    ReplayCase{"WalkInUpperCase", "RR", "upper case"},
                    ReplayCase{"RefusedStep", "u", "refuses"}, ReplayCase{"NotAMove", "rx", "not a move"},
                    ReplayCase{"EndsEarly", "rRl", "ends before the last letter"},
                    ReplayCase{"StopsShort", "r", "does not end"}, ReplayCase{"Empty", "", "empty"}),
    [](const testing::TestParamInfo<ReplayCase>& p) { return p.param.name; });

}  // namespace
}  // namespace ck::solver
