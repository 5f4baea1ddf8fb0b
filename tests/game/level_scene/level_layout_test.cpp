/*
 * Checks the geometry of the level screen: where the top bar, board, controls and hint overlay
 * land for a given window and control style. A window size becomes a ScreenShape, levelLayout
 * places the parts on its canvas, and the helpers here turn the placed groups into rectangles that
 * can be compared. The control cluster is checked separately in design units, before any group
 * scale, and so is the scale that fits a board into its area. The y axis points down throughout,
 * so a smaller y is higher up.
 */
#include "game/level_scene/level_layout.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace ck {
namespace {

// A group's design band as it lands on the canvas.
LayoutRect band(const GroupPlacement& group, float top, float bottom) {
    // LayoutRect takes a centre and a size, while group.at is the group's top left corner. At
    // scale 0.5 a band from 0 to 100 is 50 units tall and its centre lies 25 below group.at.y.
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
    // Here the tolerance widens the outer rectangle, so an inner one that shares its edge still
    // counts as contained.
    constexpr float e = 0.01f;
    return inner.left() >= outer.left() - e && inner.right() <= outer.right() + e &&
           inner.top() >= outer.top() - e && inner.bottom() <= outer.bottom() + e;
}

struct Shape {
    const char* name;
    Vec2 window;
    // In pixels of the window, like its size; shapeForOutput converts both to canvas units.
    float safeTopPixels;
    ScreenLayout layout;
};

class LevelLayoutTest : public ::testing::TestWithParam<Shape> {};

void expectFitting(const ScreenShape& shape, const ControlStyle& style);

// All four combinations, as {large, leftHanded}.
const ControlStyle kStyles[] = {{false, false}, {true, false}, {false, true}, {true, true}};

TEST_P(LevelLayoutTest, PartsFillTheCanvasWithoutOverlapping) {
    const ScreenShape shape = shapeForOutput(GetParam().window, GetParam().safeTopPixels);
    // Stops the test on a mismatch, because the expectations below differ between portrait and
    // landscape.
    ASSERT_EQ(shape.layout(), GetParam().layout);
    for (const ControlStyle& style : kStyles) {
        SCOPED_TRACE(testing::Message() << "large " << style.large << ", left-handed " << style.leftHanded);
        expectFitting(shape, style);
    }
}

void expectFitting(const ScreenShape& shape, const ControlStyle& style) {
    const LevelLayout l = levelLayout(shape, style);
    const LayoutRect canvas{shape.canvas * 0.5f, shape.canvas};
    const LayoutRect bar = band(l.topBar, 0, kTopBarBand);
    // The face is the part of the band that must stay uncovered. The board is held against the
    // face alone, the controls against the whole band.
    const LayoutRect barFace = band(l.topBar, 0, kTopBarHeight);
    const LayoutRect controls = band(l.controls, controlsBandTop(style), kDesignCanvas.y);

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
        // Up to 20 units of the width may go to margins; the extra 0.01 absorbs rounding.
        EXPECT_GE(l.board.size.x, shape.canvas.x - 20.01f);
        EXPECT_NEAR(l.board.bottom(), controls.top(), 10.0f);
        // In portrait the one hint rectangle covers both board and controls, so the second stays
        // empty.
        EXPECT_EQ(l.hintColumn.size, (Vec2{}));
    } else {
        EXPECT_NEAR(l.board.right(), shape.canvas.x * 2 / 3, 25.0f);
        // In landscape the bar sits in the column to the right of the board, not above it.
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

    // The skill panel is given as an offset from the canvas centre, so half the canvas is added;
    // the restart notice below is already a point on the canvas.
    const LayoutRect skillBody{l.skillPanel + shape.canvas * 0.5f, {700, 330}};
    EXPECT_TRUE(contains(canvas, skillBody));
    EXPECT_TRUE(contains(l.board, {l.restartNotice, {480, 66}}));
}

// The notched phone repeats the tall one with a 120 pixel inset, so only the inset differs between
// them.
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
    // With the size below, the board spans x from 10 to 710 and y from 175 to 935.
    EXPECT_EQ(l.board.centre, (Vec2{360, 555}));
    EXPECT_EQ(l.board.size, (Vec2{700, 760}));
}

TEST(LevelLayoutTest, NarrowLandscapeColumnScalesItsGroupsDown) {
    // The column is a third of the canvas, here about 1600 units wide. It is narrower than the
    // design canvas, so both groups shrink, and by the same factor.
    const LevelLayout l = levelLayout(shapeForOutput({1280, 1024}));  // a column of 533 units
    EXPECT_LT(l.controls.scale, 1.0f);
    EXPECT_EQ(l.controls.scale, l.topBar.scale);
}

// Each control of the cluster as a disc of its drawn radius.
struct Disc {
    Vec2 at;
    float radius;
};

std::array<Disc, kClusterControls> clusterDiscs(const ControlStyle& style) {
    // In the order of ClusterControl, the four directions first; each radius is for scale 1 and
    // grows with its slot.
    constexpr std::array<float, kClusterControls> kRadius{59, 59, 59, 59, 55, 55, 52, 52, 52, 55};
    const auto slots = clusterSlots(style);
    std::array<Disc, kClusterControls> discs;
    for (std::size_t i = 0; i < kClusterControls; ++i) discs[i] = {slots[i].at, kRadius[i] * slots[i].scale};
    return discs;
}

TEST(ClusterSlotsTest, EveryStyleKeepsEachControlInItsBandAndClearOfTheOthers) {
    for (const ControlStyle& style : kStyles) {
        SCOPED_TRACE(testing::Message() << "large " << style.large << ", left-handed " << style.leftHanded);
        const auto discs = clusterDiscs(style);
        for (std::size_t i = 0; i < discs.size(); ++i) {
            const Disc& d = discs[i];
            EXPECT_GE(d.at.x - d.radius, 0.0f) << i;
            EXPECT_LE(d.at.x + d.radius, kDesignCanvas.x) << i;
            EXPECT_GE(d.at.y - d.radius, controlsBandTop(style) - 1) << i;  // the skill badges may peek out
            EXPECT_LE(d.at.y + d.radius, kDesignCanvas.y) << i;
            // Starting at i + 1 compares each pair once.
            for (std::size_t j = i + 1; j < discs.size(); ++j) {
                const Vec2 gap = d.at - discs[j].at;
                // Two discs are clear of each other when their centres are at least both radii
                // apart: 118 for two direction buttons at scale 1.
                EXPECT_GE(std::hypot(gap.x, gap.y), d.radius + discs[j].radius) << i << " and " << j;
            }
        }
    }
}

TEST(ClusterSlotsTest, LargeControlsAreLargerAndLeftHandedMirrorsThePlaces) {
    const auto normal = clusterSlots({});
    const auto large = clusterSlots({true, false});
    const auto left = clusterSlots({false, true});
    const auto index = [](ClusterControl k) { return static_cast<std::size_t>(k); };
    for (std::size_t i = 0; i < kClusterControls; ++i) {
        EXPECT_EQ(normal[i].scale, 1.0f);
        EXPECT_EQ(large[i].scale, kLargeControls);
        EXPECT_EQ(left[i].at.y, normal[i].at.y);
        // The directions come before Undo in the enum. They stay where they are for left-handed
        // players, while the other controls move to the canvas width minus their x.
        const bool cross = i < index(ClusterControl::Undo);
        EXPECT_FLOAT_EQ(left[i].at.x, cross ? normal[i].at.x : kDesignCanvas.x - normal[i].at.x) << i;
    }
    // Mirrored, the skills are on the left of the cross and undo on its right.
    EXPECT_LT(left[index(ClusterControl::Boom)].at.x, left[index(ClusterControl::Left)].at.x);
    EXPECT_GT(left[index(ClusterControl::Undo)].at.x, left[index(ClusterControl::Right)].at.x);
    // The cross keeps its directions: up above down, left left of right.
    EXPECT_LT(left[index(ClusterControl::Left)].at.x, left[index(ClusterControl::Right)].at.x);
    // Larger controls take a taller band, and the board gives up that room.
    EXPECT_LT(controlsBandTop({true, false}), controlsBandTop({}));
    EXPECT_LT(levelLayout({}, {true, false}).board.size.y, levelLayout({}).board.size.y);
}

TEST(BoardScaleTest, FitsLargeBoardsAndGrowsSmallOnesUpToTheLargestCell) {
    struct Case {
        const char* what;
        Vec2 cells;
        float cell;
        Vec2 area;
        float expected;
    };
    // The scale is the smallest of three ratios: area width to board width, area height to board
    // height, and kMaxCell to the cell. For 8 by 6 cells of 80 these start with 700 / 640 = 1.09
    // and 760 / 480 = 1.58, so the width decides. An empty board or area gives 0 instead of a
    // division by zero.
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
