/*
 * Checks where a grid places its children and when it does so. The fixture sets up an empty 600 x
 * 400 grid, tests add cells, and a frame or a direct call to layout() positions them. Expected
 * positions are relative to the grid's centre, with y growing downwards, so the top left corner is
 * (-300, -200).
 */
#include "engine/ui/grid_layout.hpp"

#include <gtest/gtest.h>

#include "ui_test_support.hpp"

namespace ck {
namespace {

class GridLayoutTest : public ::testing::Test, public test::UiScene {
protected:
    // One column step is 100 + 10 = 110 and one row step 120 + 20 = 140. In the padding, 15 is
    // left, 25 top and 30 bottom.
    GridLayoutTest() {
        gridId = world.create("grid");
        world.at(gridId).size = {600, 400};
        grid = &world.at(gridId).addComponent<GridLayout>();
        grid->cellSize = {100, 120};
        grid->spacing = {10, 20};
        grid->columns = 5;
        grid->padding = {15, 5, 25, 30};
    }
    void addChildren(int count) {
        for (int i = 0; i < count; ++i) world.create("cell", gridId);
    }
    [[nodiscard]] Vec2 childPosition(std::size_t index) const {
        return world.at(world.at(gridId).children()[index]).transform.localPosition.xy();
    }

    ObjectId gridId;
    GridLayout* grid;
};

TEST_F(GridLayoutTest, PlacesChildrenRowByRowFromTheTopLeft) {
    addChildren(12);
    // Child 7 sits in row 1, column 2: x = -300 + 15 + 220 + 50 = -15, y = -200 + 25 + 140 + 60 =
    // 25.
    world.at(world.at(gridId).children()[7]).transform.localPosition.z = 3;
    frames(1);
    struct Case {
        std::size_t index;
        Vec2 expected;  // left edge -300 + padding 15 + column * 110 + 50; top -200 + 25 + row * 140 + 60
    };
    const Case cases[] = {{0, {-235, -115}}, {1, {-125, -115}}, {4, {205, -115}},
                          {5, {-235, 25}},   {7, {-15, 25}},    {11, {-125, 165}}};
    for (const Case& c : cases) {
        EXPECT_EQ(childPosition(c.index), c.expected) << "child " << c.index;
    }
    EXPECT_EQ(world.at(world.at(gridId).children()[7]).transform.localPosition.z, 3) << "z is kept";
}

TEST_F(GridLayoutTest, FitHeightMakesRoomForEveryRowOfAThousand) {
    grid->fitHeight = true;
    addChildren(1000);
    frames(1);
    // 200 rows: padding 25 + 30, 200 cells of 120, 199 gaps of 20.
    EXPECT_FLOAT_EQ(world.at(gridId).size.y, 25 + 30 + 200 * 120 + 199 * 20);
    // The grid grows around its centre, so the top edge has to be taken from the new height, not
    // from the old 400.
    const float top = -world.at(gridId).size.y / 2;
    EXPECT_FLOAT_EQ(childPosition(0).y, top + 25 + 60);
    EXPECT_FLOAT_EQ(childPosition(999).y, top + 25 + 199 * 140 + 60);
    EXPECT_FLOAT_EQ(childPosition(999).x, -300 + 15 + 4 * 110 + 50);
}

// "late" starts as child 6, in row 1, column 1. Once child 0 is gone it is child 5 and moves to
// column 0 of the same row.
TEST_F(GridLayoutTest, LaysOutAgainWhenTheChildCountChanges) {
    addChildren(6);
    frames(1);
    const ObjectId late = world.create("late", gridId);
    frames(1);
    EXPECT_EQ(world.at(late).transform.localPosition.xy(), (Vec2{-125, 25}));

    world.destroy(world.at(gridId).children()[0]);
    frames(2);  // swept at the end of one frame, laid out in the next
    EXPECT_EQ(world.at(late).transform.localPosition.xy(), (Vec2{-235, 25}));

    // A moved child stays put until something changes or the layout is asked for.
    world.at(late).transform.localPosition = {0, 0, 0};
    frames(1);
    EXPECT_EQ(world.at(late).transform.localPosition.xy(), (Vec2{0, 0}));
    grid->layout();
    EXPECT_EQ(world.at(late).transform.localPosition.xy(), (Vec2{-235, 25}));
}

// Zero columns must not reach the division into rows. Three children then make three rows, and the
// last is two row steps below the first.
TEST_F(GridLayoutTest, ColumnCountBelowOneCountsAsOne) {
    grid->columns = 0;
    addChildren(3);
    frames(1);
    EXPECT_EQ(childPosition(2), (Vec2{-235, -115 + 2 * 140}));
    EXPECT_FLOAT_EQ(grid->heightFor(3), 25 + 30 + 3 * 120 + 2 * 20);
}

}  // namespace
}  // namespace ck
