#include "game/level_scene/level_layout.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ck {
namespace {

// A group's design band as it lands on the canvas.
LayoutRect band(const GroupPlacement& group, float top, float bottom) {
    const float s = group.scale;
    return {{group.at.x + kDesignCanvas.x * s / 2, group.at.y + (top + bottom) * s / 2},
            {kDesignCanvas.x * s, (bottom - top) * s}};
}

// Touching edges, up to rounding, do not count.
bool overlaps(const LayoutRect& a, const LayoutRect& b) {
    constexpr float e = 0.01f;
    return a.left() < b.right() - e && b.left() < a.right() - e && a.top() < b.bottom() - e &&
           b.top() < a.bottom() - e;
}

bool contains(const LayoutRect& outer, const LayoutRect& inner) {
    constexpr float e = 0.01f;
    return inner.left() >= outer.left() - e && inner.right() <= outer.right() + e &&
           inner.top() >= outer.top() - e && inner.bottom() <= outer.bottom() + e;
}

struct Shape {
    const char* name;
    Vec2 window;
    float safeTopPixels;
    ScreenLayout layout;
};

class LevelLayoutTest : public ::testing::TestWithParam<Shape> {};

TEST_P(LevelLayoutTest, PartsFillTheCanvasWithoutOverlapping) {
    const ScreenShape shape = shapeForOutput(GetParam().window, GetParam().safeTopPixels);
    ASSERT_EQ(shape.layout(), GetParam().layout);
    const LevelLayout l = levelLayout(shape);
    const LayoutRect canvas{shape.canvas * 0.5f, shape.canvas};
    const LayoutRect bar = band(l.topBar, 0, kTopBarBand);
    const LayoutRect barFace = band(l.topBar, 0, kTopBarHeight);
    const LayoutRect controls = band(l.controls, kControlsBand, kDesignCanvas.y);

    for (const auto& [what, rect] : {std::pair{"bar", bar}, {"controls", controls}, {"board", l.board}}) {
        EXPECT_TRUE(contains(canvas, rect)) << what;
    }
    // Pinned to the top below the inset, and to the bottom.
    EXPECT_FLOAT_EQ(bar.top(), shape.safeTop);
    EXPECT_FLOAT_EQ(controls.bottom(), shape.canvas.y);
    EXPECT_FALSE(overlaps(l.board, barFace));
    EXPECT_FALSE(overlaps(l.board, controls));
    EXPECT_FALSE(overlaps(bar, controls));

    // The board takes what is left: in portrait the height between bar and controls at nearly the
    // full width; in landscape the left two thirds.
    if (shape.layout() == ScreenLayout::Portrait) {
        EXPECT_GE(l.board.size.x, shape.canvas.x - 20.01f);
        EXPECT_NEAR(l.board.bottom(), controls.top(), 10.0f);
        EXPECT_EQ(l.hintColumn.size, (Vec2{}));
    } else {
        EXPECT_NEAR(l.board.right(), shape.canvas.x * 2 / 3, 25.0f);
        EXPECT_GE(bar.left(), l.board.right());
        EXPECT_GE(l.board.size.y, shape.canvas.y - shape.safeTop - 40.01f);
    }

    // The hint overlay shuts off the board and the controls, never the bar's face (pause stays).
    const bool boardCovered = contains(l.hint, l.board) || contains(l.hintColumn, l.board);
    const bool controlsCovered = contains(l.hint, controls) || contains(l.hintColumn, controls);
    EXPECT_TRUE(boardCovered);
    EXPECT_TRUE(controlsCovered);
    EXPECT_FALSE(overlaps(l.hint, barFace));
    EXPECT_FALSE(overlaps(l.hintColumn, barFace));

    const LayoutRect skillBody{l.skillPanel + shape.canvas * 0.5f, {700, 330}};
    EXPECT_TRUE(contains(canvas, skillBody));
    EXPECT_TRUE(contains(l.board, {l.restartNotice, {480, 66}}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelLayoutTest,
                         ::testing::Values(Shape{"design", {720, 1280}, 0, ScreenLayout::Portrait},
                                           Shape{"tallPhone", {1080, 2340}, 0, ScreenLayout::Portrait},
                                           Shape{"notchedPhone", {1080, 2340}, 120, ScreenLayout::Portrait},
                                           Shape{"laptop", {1600, 900}, 0, ScreenLayout::Landscape},
                                           Shape{"ultraWide", {2560, 1080}, 0, ScreenLayout::Landscape},
                                           Shape{"smallPhone", {540, 960}, 0, ScreenLayout::Portrait},
                                           Shape{"squareish", {1280, 1024}, 0, ScreenLayout::Landscape}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LevelLayoutTest, DesignShapeKeepsTheDesignLayout) {
    const LevelLayout l = levelLayout({});
    EXPECT_EQ(l.topBar, (GroupPlacement{{0, 0}, 1}));
    EXPECT_EQ(l.controls, (GroupPlacement{{0, 0}, 1}));
    EXPECT_EQ(l.board.centre, (Vec2{360, 555}));
    EXPECT_EQ(l.board.size, (Vec2{700, 760}));
}

TEST(LevelLayoutTest, NarrowLandscapeColumnScalesItsGroupsDown) {
    const LevelLayout l = levelLayout(shapeForOutput({1280, 1024}));  // a column of 533 units
    EXPECT_LT(l.controls.scale, 1.0f);
    EXPECT_EQ(l.controls.scale, l.topBar.scale);
}

TEST(BoardScaleTest, FitsLargeBoardsAndGrowsSmallOnesUpToTheLargestCell) {
    struct Case {
        const char* what;
        Vec2 cells;
        float cell;
        Vec2 area;
        float expected;
    };
    const Case cases[] = {
        {"small board stops at the largest cell", {5, 5}, 80, {700, 760}, kMaxCell / 80},
        {"wide board fits the width", {20, 5}, 60, {700, 760}, 700.0f / 1200},
        {"tall board fits the height", {5, 20}, 60, {700, 760}, 760.0f / 1200},
        {"grows to the width first", {8, 6}, 80, {700, 760}, 700.0f / 640},
        {"no board", {0, 0}, 80, {700, 760}, 0},
        {"no room", {5, 5}, 80, {0, 760}, 0},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(boardScale(c.cells, c.cell, c.area), c.expected) << c.what;
}

}  // namespace
}  // namespace ck
