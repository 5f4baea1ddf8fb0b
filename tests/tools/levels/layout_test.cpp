/*
 * Checks the layout helpers on small hand-drawn boards: the key that makes equivalent stages
 * compare equal, the screen size limit, the trimming of walls, the cells play can use and the test
 * for one-direction solutions. Rotate and mirror build the equivalent boards for the key tests,
 * and the fit cases feed one parameterised test.
 */
#include "levels/layout.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace ck::levels {
namespace {

using Rows = std::vector<std::string>;

Rows rotate(const Rows& rows) {  // a quarter turn clockwise
    // Width and height swap, so the result has one row for each input column. The first row sets
    // the width, which means all rows must be equally long.
    Rows out(rows[0].size(), std::string(rows.size(), ' '));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // The cell at column x, row y lands in row x, counted from the right by y. In kStage, five
        // rows high, the bottom left cell (0, 4) goes to row 0, column 5 - 1 - 4 = 0.
        for (std::size_t x = 0; x < rows[0].size(); ++x) out[x][rows.size() - 1 - y] = rows[y][x];
    }
    return out;
}

Rows mirror(Rows rows) {
    for (std::string& row : rows) std::reverse(row.begin(), row.end());
    return rows;
}

const Rows kStage{"-#####", "##  .#", "#@$# #", "#    #", "######"};

TEST(CanonicalKey, SameForEveryRotationAndReflection) {
    const std::string key = canonicalKey(kStage);
    // Four quarter turns, each with its mirror image, give all eight orientations; the first pass
    // tests the unturned board.
    Rows turned = kStage;
    for (int quarter = 0; quarter < 4; ++quarter) {
        EXPECT_EQ(canonicalKey(turned), key);
        EXPECT_EQ(canonicalKey(mirror(turned)), key);
        turned = rotate(turned);
    }
}

TEST(CanonicalKey, CharacterAnywhereInItsAreaIsTheSameStage) {
    // The character moves from (1, 2) to (1, 3), a step it can walk without pushing the box.
    EXPECT_EQ(canonicalKey(kStage), canonicalKey({"-#####", "##  .#", "# $# #", "#@   #", "######"}));
}

TEST(CanonicalKey, DifferentLayoutsDiffer) {
    // Only the box moves here, from (2, 2) to (4, 2); the walls and the goal stay the same.
    EXPECT_NE(canonicalKey(kStage), canonicalKey({"-#####", "##  .#", "#@ #$#", "#    #", "######"}));
    // The character cut off on the other side of the box is another stage.
    EXPECT_NE(canonicalKey({"######", "#@$ .#", "######"}), canonicalKey({"######", "# $@.#", "######"}));
}

struct FitCase {
    const char* name;
    Rows rows;
    bool fits;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenFit : public testing::TestWithParam<FitCase> {};

TEST_P(ScreenFit, BoundsColumnsAndRows) {
    const FitCase& c = GetParam();
    EXPECT_EQ(!screenFitProblem(c.rows).has_value(), c.fits);
}

// Twenty is the last size that fits, in either direction. The last case puts the long row second,
// so measuring only the first row would miss it.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ScreenFit,
    testing::Values(FitCase{"TwentyColumns", Rows(3, std::string(20, '#')), true},
                    FitCase{"TwentyOneColumns", Rows(3, std::string(21, '#')), false},
                    FitCase{"TwentyRows", Rows(20, "###"), true},
                    FitCase{"TwentyOneRows", Rows(21, "###"), false},
                    FitCase{"TwentyByTwenty", Rows(20, std::string(20, '#')), true},
                    FitCase{"OneLongRowAmongShortOnes", Rows{"###", std::string(21, '#'), "###"}, false}),
    [](const testing::TestParamInfo<FitCase>& p) { return p.param.name; });

TEST(FinishRows, DropsOutsideWallsKeepsBuriedOnesAndCrops) {
    // The 9 by 7 board shrinks to 5 by 5: two columns go on each side and one row at top and
    // bottom, while the single wall in the middle of the room stays.
    const Grid grid(
        Rows{"#########", "#########", "###   ###", "### # ###", "###@$.###", "#########", "#########"});
    EXPECT_EQ(finishRows(grid), (Rows{"#####", "#   #", "# # #", "#@$.#", "#####"}));
    // A block of wall inside the room keeps its middle, or the board would show a hole.
    const Grid block(Rows{"#######", "#     #", "# ### #", "# ### #", "# ### #", "#@$  .#", "#######"});
    EXPECT_EQ(finishRows(block), block.rows());
}

TEST(CellsUsedBy, CoversWhatPlayCanReach) {
    const Grid grid(Rows{"#######", "#@$ .##", "## ## #", "#######"});
    // RR pushes the box from x = 2 to the goal at x = 4 and leaves the character at x = 3.
    const std::vector<std::uint8_t> used = cellsUsedBy(grid, "RR");
    const auto at = [&](std::int32_t x, std::int32_t y) {
        return used[static_cast<std::size_t>(y * grid.width + x)];
    };
    EXPECT_TRUE(at(1, 1));
    EXPECT_TRUE(at(2, 1));  // the box's first cell
    EXPECT_TRUE(at(2, 2));  // reachable once the box has moved
    EXPECT_TRUE(at(4, 1));
    EXPECT_FALSE(at(5, 2));  // sealed off: nobody gets there
}

TEST(StraightLine, OneDirectionInEitherCase) {
    EXPECT_TRUE(isStraightLine("rrR"));
    EXPECT_TRUE(isStraightLine("U"));
    EXPECT_FALSE(isStraightLine("rD"));
    // An empty solution has no direction at all, so it does not count as a line.
    EXPECT_FALSE(isStraightLine(""));
}

}  // namespace
}  // namespace ck::levels
