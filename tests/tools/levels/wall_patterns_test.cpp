/*
 * Checks which wall shapes wallPatterns reports and that the result does not depend on
 * orientation. One room with a jutting wall is turned and mirrored and must give an equal result
 * each time, while a table of plain rooms must give none.
 */
#include "levels/wall_patterns.hpp"

#include <gtest/gtest.h>

namespace ck::levels {
namespace {

using Rows = std::vector<std::string>;

// A wall that juts two cells into a room from its top edge.
const Rows kJut{"######",
                "#  # #",
                "#  # #",
                "#    #",
                "######"};

// Turns the rows a quarter clockwise: the top row becomes the right-hand column, and 5 rows of 6
// become 6 rows of 5. Needs at least one row, and all rows as long as the first.
Rows rotated(const Rows& rows) {
    Rows out(rows[0].size(), std::string(rows.size(), ' '));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) out[x][rows.size() - 1 - y] = rows[y][x];
    }
    return out;
}

TEST(WallPatterns, AJuttingWallIsTellingWhicheverWayItIsTurnedOrMirrored) {
    const auto patterns = wallPatterns(kJut);
    ASSERT_FALSE(patterns.empty());
    Rows turned = kJut;
    for (int turn = 1; turn < 4; ++turn) {
        turned = rotated(turned);
        EXPECT_EQ(wallPatterns(turned), patterns) << "turned " << turn << " times";
    }
    Rows mirrored = kJut;
    for (std::string& row : mirrored) row = std::string(row.rbegin(), row.rend());
    EXPECT_EQ(wallPatterns(mirrored), patterns);
}

TEST(WallPatterns, PlainRoomsLonePillarsAndWindowsOffTheBoardAreNotTelling) {
    struct Case {
        const char* name;
        Rows rows;
    };
    // The '-' cells mark places off the board, outside the room's walls.
    const Case cases[] = {
        {"open room", {"######", "#    #", "#    #", "#    #", "######"}},
        {"lone pillar by the wall", {"######", "#    #", "# #  #", "#    #", "######"}},
        {"narrow room, its windows nearly all wall",
         {"-####-", "-# ##-", "-# ##-", "-#  #-", "-####-"}},
        {"too small", {"###", "# #", "###"}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(wallPatterns(c.rows).empty()) << c.name;
    }
}

}  // namespace
}  // namespace ck::levels
