#include "levels/reverse_play.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"
#include "solver/solver.hpp"
#include "solver/solver_board.hpp"

namespace ck::levels {
namespace {

// Three goals among short dead ends, where a walk of pulls often leaves the character stuck behind a box.
const std::vector<std::string> kRoom{
    "##########", "#   #    #", "# .   ## #", "# ##.    #",
    "#  #  #  #", "## . ##  #", "#    #   #", "##########",
};

// Whatever the plan, a pulled start is a real position of the room (every box on its own floor cell,
// the character beside them) that the solver can push back in no more pushes than the pulls made it:
// a walk that stepped back must have forgotten the pulls it undid, not counted or replayed them.
TEST(ReversePlay, EveryStartIsAPositionThatPushesBackWithinItsPulls) {
    struct Case {
        const char* name;
        PullPlan plan;
    };
    const Case cases[] = {
        {"breadth-first", {2000, 0, 0, false}},
        {"walks", {0, 6, 80, false}},
        {"walks stepping back", {0, 6, 80, true}},
        {"walks stepping back, then breadth-first", {500, 6, 80, true}},
    };
    const Grid room(kRoom);
    for (const Case& c : cases) {
        for (std::uint64_t seed = 0; seed < 12; ++seed) {
            Rng rng(seed);
            const auto pulled = pullBoxesAway(room, rng, c.plan);
            ASSERT_TRUE(pulled.has_value()) << c.name << ", seed " << seed;
            ASSERT_EQ(pulled->boxes.size(), 3u) << c.name;
            EXPECT_EQ(std::set<std::int32_t>(pulled->boxes.begin(), pulled->boxes.end()).size(), 3u)
                << c.name;
            Grid start = room;
            for (const std::int32_t b : pulled->boxes) {
                char& cell = start.cells[static_cast<std::size_t>(b)];
                ASSERT_TRUE(cell == ' ' || cell == '.') << c.name << ", seed " << seed;
                cell = cell == '.' ? '*' : '$';
            }
            char& player = start.cells[static_cast<std::size_t>(pulled->player)];
            ASSERT_TRUE(player == ' ' || player == '.') << c.name << ", seed " << seed;
            player = player == '.' ? '+' : '@';

            MapData data{start.rows(), ""};
            const auto stage = buildStage(data);
            ASSERT_TRUE(stage.ok()) << stage.error();
            const auto board = solver::solverBoardOf(stage.value());
            ASSERT_TRUE(board.ok()) << board.error();
            const solver::SolveResult solved = solver::solve(board.value());
            ASSERT_EQ(solved.status, solver::SolveStatus::Solved) << c.name << ", seed " << seed;
            EXPECT_LE(solved.pushes, pulled->pulls) << c.name << ", seed " << seed;
        }
    }
}

}  // namespace
}  // namespace ck::levels
