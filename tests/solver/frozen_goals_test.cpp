#include "solver/frozen_goals.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/stage.hpp"

namespace ck::solver {
namespace {

// A corridor with its goal at the left end: a box is as many pushes from it as cells away, until a
// cell of the corridor is walled up: then only from where the player need not stand on that cell.
TEST(FrozenGoals, AWallCutsTheWayToTheGoal) {
    MapData data{std::vector<std::string>{"#########", "#.     $#", "#@      #", "#########"}, ""};
    const auto stage = buildStage(data);
    ASSERT_TRUE(stage.ok()) << stage.error();
    const auto built = solverBoardOf(stage.value());
    ASSERT_TRUE(built.ok());
    const SolverBoard& board = built.value();
    FrozenGoals frozen(board);
    const auto at = [&](std::int32_t x) { return board.cellAt(x, 1); };

    const std::vector<Cell> wall{at(4)};
    const std::uint16_t* walled = frozen.distancesWith(wall);
    ASSERT_NE(walled, nullptr);
    EXPECT_EQ(frozen.distancesWith(wall), walled) << "a set met again is not worked out again";
    // Pushes to the goal from each cell of the corridor: the player stands on the cell to the right.
    constexpr std::uint16_t kNo = kUnreachable;
    const std::uint16_t kOpen[] = {1, 2, 3, 4, 5, kNo};  // the last cell has a wall on its right
    const std::uint16_t kWalledAt4[] = {1, kNo, kNo, kNo, kNo, kNo};
    for (std::int32_t x = 2; x <= 7; ++x) {
        EXPECT_EQ(board.pushDistance[at(x)], kOpen[x - 2]) << "open board, cell " << x;
        EXPECT_EQ(walled[at(x)], kWalledAt4[x - 2]) << "walled at 4, cell " << x;
    }

    const std::vector<Cell> onTheGoal{at(1)};
    const std::uint16_t* goalWalled = frozen.distancesWith(onTheGoal);
    ASSERT_NE(goalWalled, nullptr);
    for (std::int32_t x = 1; x <= 7; ++x) EXPECT_EQ(goalWalled[at(x)], kUnreachable) << "cell " << x;
}

}  // namespace
}  // namespace ck::solver
