#include "levels/stress_set.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/level/stage.hpp"
#include "game/level/xsb_reader.hpp"

namespace ck::levels {
namespace {

// The kept stress set must be reproducible from its command line, and every level in it playable
// with the boxes asked for, a goal for each.
TEST(StressSet, SameSeedSameLevelsEachPlayableWithItsBoxes) {
    const std::string text = stressSetText(8, 4, 17);
    EXPECT_EQ(text, stressSetText(8, 4, 17));
    EXPECT_NE(text, stressSetText(8, 4, 18));
    const auto levels = readXsb(text);
    ASSERT_TRUE(levels.ok()) << levels.error();
    ASSERT_EQ(levels.value().size(), 4u);
    for (const XsbLevel& level : levels.value()) {
        MapData data{level.rows, ""};
        const auto stage = buildStage(data);
        ASSERT_TRUE(stage.ok()) << level.title << ": " << stage.error();
        EXPECT_EQ(stage.value().box.size(), 8u) << level.title;
        EXPECT_EQ(stage.value().point.size(), 8u) << level.title;
    }
    EXPECT_EQ(levels.value().front().title, "8-boxes-1");
}

}  // namespace
}  // namespace ck::levels
