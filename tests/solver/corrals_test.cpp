#include "solver/corrals.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board_of_rows.hpp"

namespace ck::solver {
namespace {

struct CorralCase {
    const char* name;
    std::vector<std::string> rows;  // the player stands at '@'
    bool deadlocked;
    std::vector<PosObject> kept;  // the fence whose pushes alone are tried; empty: every push is
};

void PrintTo(const CorralCase& c, std::ostream* os) {
    *os << c.name;
}

class CorralsJudge : public testing::TestWithParam<CorralCase> {};

TEST_P(CorralsJudge, TellsTheFenceToPushOrADeadlock) {
    const CorralCase& c = GetParam();
    const auto [board, boxHere] = boardOfRows(c.rows);
    ASSERT_FALSE(board.floor.empty());
    // Where the player walks, stamped 1.
    std::vector<std::uint32_t> reached(board.cellCount(), 0);
    std::vector<Cell> queue{board.player};
    reached[board.player] = 1;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        for (const std::int32_t off : board.offset) {
            const auto n = static_cast<Cell>(queue[head] + off);
            if (board.floor[n] && !boxHere[n] && reached[n] == 0) {
                reached[n] = 1;
                queue.push_back(n);
            }
        }
    }

    Corrals corrals(board);
    const Corrals::Verdict verdict = corrals.examine(board.boxes, boxHere, reached, 1);
    EXPECT_EQ(verdict.deadlocked, c.deadlocked);
    EXPECT_EQ(verdict.restricted, !c.kept.empty());
    if (!verdict.restricted) return;
    for (const Cell b : board.boxes) {
        bool listed = false;
        for (const PosObject& k : c.kept) listed = listed || board.cellAt(k.posX, k.posY) == b;
        EXPECT_EQ(corrals.keeps(b), listed) << "box at " << board.stageX(b) << "," << board.stageY(b);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CorralsJudge,
    testing::Values(
        // The goal behind the top box can only be filled by pushing that box in; the box below has
        // nothing shut off and waits.
        CorralCase{"PushesIntoTheCorralAlone",
                   {"########", "#. $  @#", "####  ##", "###$.  #", "########"},
                   false,
                   {{3, 1}}},
        // The box behind the fence box can move first, so the fence box's push may come later from
        // where the player cannot stand yet.
        CorralCase{"ABoxBehindTheFence",
                   {"########", "####  ##", "####  ##", "#..$$ @#", "####  ##", "########"},
                   false,
                   {}},
        // A corral holding no goal behind a box on its goal is done with: nothing to restrict.
        CorralCase{
            "SolvedCorral", {"#######", "#  *  #", "###   #", "  #$ .#", "  #@  #", "  #####"}, false, {}},
        // Both boxes shutting the goal in can only be pushed from inside it or into walls.
        CorralCase{"NoPushOpensIt", {"#####", "#.$##", "#$  #", "##@.#", "#####"}, true, {}}),
    [](const testing::TestParamInfo<CorralCase>& p) { return p.param.name; });

}  // namespace
}  // namespace ck::solver
