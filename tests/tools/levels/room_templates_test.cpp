#include "levels/room_templates.hpp"

#include <gtest/gtest.h>

namespace ck::levels {
namespace {

TEST(RoomTemplates, NamesRoundTripAndUnknownNamesAreRefused) {
    for (const RoomTemplate kind : kRoomTemplates) EXPECT_EQ(templateNamed(templateName(kind)), kind);
    EXPECT_FALSE(templateNamed("").has_value());
    EXPECT_FALSE(templateNamed("Halls").has_value());
}

// Every template, over many seeds and sizes from the tutorial's to the late game's (down to the dense
// boards of many boxes): what comes back is walled in, connected, within the floor count and the open
// 3x3 squares asked for, and a goal room's goal area is floor.
TEST(RoomTemplates, EveryTemplateKeepsItsPromises) {
    const RoomShape shapes[] = {
        {5, 7, 5, 7, 12, 30, 1}, {10, 16, 10, 16, 40, 78, 6}, {8, 12, 8, 12, 32, 52, 3}};
    for (const RoomTemplate kind : kRoomTemplates) {
        for (const RoomShape& shape : shapes) {
            int carved = 0;
            for (std::uint64_t seed = 0; seed < 200; ++seed) {
                Rng rng(seed);
                const auto room = carveTemplate(kind, rng, shape);
                if (!room) continue;
                ++carved;
                const Grid& g = room->grid;
                const std::int32_t floor = floorCount(g);
                EXPECT_GE(floor, shape.minFloor);
                EXPECT_LE(floor, shape.maxFloor);
                EXPECT_TRUE(floorConnected(g));
                EXPECT_LE(openBlocks(g), shape.maxOpenBlocks);
                EXPECT_LE(g.width, shape.maxWidth + 2);
                EXPECT_LE(g.height, shape.maxHeight + 2);
                for (std::int32_t x = 0; x < g.width; ++x) EXPECT_EQ(g.at(x, 0), '#');
                for (std::int32_t y = 0; y < g.height; ++y) EXPECT_EQ(g.at(0, y), '#');
                EXPECT_EQ(room->goalArea.empty(), kind != RoomTemplate::GoalRoom);
                for (std::size_t i = 0; i < room->goalArea.size(); ++i) {
                    if (room->goalArea[i]) {
                        EXPECT_EQ(g.cells[i], ' ');
                    }
                }
            }
            EXPECT_GT(carved, 10) << templateName(kind) << " rarely fits a room of " << shape.minFloor << "-"
                                  << shape.maxFloor << " floor cells";
        }
    }
}

}  // namespace
}  // namespace ck::levels
