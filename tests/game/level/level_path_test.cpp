/*
 * Checks that a zero-based level index becomes a one-based file number, so index 41 names
 * mapdata42.
 */
#include "game/level/level_path.hpp"

#include <gtest/gtest.h>

namespace ck {
namespace {

TEST(LevelPath, NumbersFilesFromOneWithoutPadding) {
    EXPECT_EQ(levelResourceName(0), "mapdata/mapdata1");
    EXPECT_EQ(levelResourceName(41), "mapdata/mapdata42");
    EXPECT_EQ(levelResourceName(999), "mapdata/mapdata1000");
}

}  // namespace
}  // namespace ck
