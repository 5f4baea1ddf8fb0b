/*
 * Checks the rectangle spanned by lists of cells, where chained include calls widen one set of
 * bounds and entries equal to kBombedCell are passed over.
 */
#include "game/puzzle/cell_bounds.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ck {
namespace {

TEST(CellBounds, SpansTheCellsOnTheBoardOnly) {
    const std::vector<PosObject> walls{{3, 1}, kBombedCell, {0, 4}};
    const CellBounds bounds = CellBounds{}.include(walls).include(std::vector<PosObject>{{5, 2}});
    EXPECT_EQ(bounds.minX, 0);
    EXPECT_EQ(bounds.maxX, 5);
    EXPECT_EQ(bounds.minY, 1);
    EXPECT_EQ(bounds.maxY, 4);
    EXPECT_EQ(bounds.width(), 6);
    EXPECT_EQ(bounds.height(), 4);
}

TEST(CellBounds, IsEmptyWithNothingOnTheBoard) {
    const CellBounds bounds = CellBounds{}.include(std::vector<PosObject>{kBombedCell});
    EXPECT_TRUE(bounds.empty());
    EXPECT_EQ(bounds.width(), 0);
    EXPECT_EQ(bounds.height(), 0);
}

TEST(CellBounds, MeasuresTheWidestCellsWithoutOverflow) {
    const std::vector<PosObject> cells{{INT32_MIN, 0}, {INT32_MAX, 0}};
    // INT32_MAX - INT32_MIN + 1 is 4294967296, which no 32-bit integer holds, so the width has to
    // be worked out in 64 bits.
    EXPECT_EQ(CellBounds{}.include(cells).width(), std::int64_t{1} << 32);
}

}  // namespace
}  // namespace ck
