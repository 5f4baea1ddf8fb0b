#include "game/help/stuck_cause.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/puzzle/board_cells_support.hpp"

namespace ck {
namespace {

using test::boardOf;
using test::Rows;

struct CauseCase {
    const char* name;
    Rows board;
    std::string cause;  // per box in reading order: '1' pointed at
};

const CauseCase kCause[] = {
    // Only the frozen box, not the free one beside it.
    {"FrozenBoxInACorner", {"#######", "#$    #", "#  $ .#", "#@   .#", "#######"}, "10"},
    // Nothing frozen, but two boxes wall the keeper off from the goal behind them: those two.
    {"BoxesClosingAnArea", {"#######", "#@  $.#", "#   $.#", "#######"}, "11"},
    {"BoxesClosingAnAreaNotTheOneOnAGoal",
     {"########", "#.  $ .#", "# @ $ *#", "#   #  #", "########"},
     "110"},
};

class StuckCauseTest : public testing::TestWithParam<CauseCase> {};

TEST_P(StuckCauseTest, PointsAtTheBoxesThatCauseTheDeadEnd) {
    const CauseCase& c = GetParam();
    const std::vector<bool> cause = stuckCause(boardOf(c.board));
    std::string got;
    for (const bool b : cause) got += b ? '1' : '0';
    EXPECT_EQ(got, c.cause);
}

INSTANTIATE_TEST_SUITE_P(Cases, StuckCauseTest, testing::ValuesIn(kCause),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ck
