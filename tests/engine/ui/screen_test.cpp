#include "engine/ui/screen.hpp"

#include <gtest/gtest.h>

namespace ck {
namespace {

TEST(ScreenShapeTest, CanvasKeepsTheDesignCanvasInsideAndTheOutputsProportions) {
    struct Case {
        Vec2 output;
        Vec2 canvas;
        ScreenLayout layout;
    };
    const Case cases[] = {
        {{720, 1280}, {720, 1280}, ScreenLayout::Portrait},     // the design shape itself
        {{540, 960}, {720, 1280}, ScreenLayout::Portrait},      // same proportions, smaller
        {{1080, 2340}, {720, 1560}, ScreenLayout::Portrait},    // a tall phone: taller, same width
        {{768, 1024}, {960, 1280}, ScreenLayout::Portrait},     // a tablet: wider, same height
        {{1600, 900}, {2275.5557f, 1280}, ScreenLayout::Landscape},
        {{2560, 1080}, {3034.0742f, 1280}, ScreenLayout::Landscape},
        {{0, 0}, {720, 1280}, ScreenLayout::Portrait},  // minimised: nothing to fit
        {{800, 0}, {720, 1280}, ScreenLayout::Portrait},
    };
    for (const Case& c : cases) {
        const ScreenShape shape = shapeForOutput(c.output);
        EXPECT_FLOAT_EQ(shape.canvas.x, c.canvas.x) << c.output.x << "x" << c.output.y;
        EXPECT_FLOAT_EQ(shape.canvas.y, c.canvas.y) << c.output.x << "x" << c.output.y;
        EXPECT_EQ(shape.layout(), c.layout) << c.output.x << "x" << c.output.y;
        EXPECT_EQ(shape.safeTop, 0.0f);
    }
}

TEST(ScreenShapeTest, SafeInsetIsConvertedFromPixelsToDesignUnits) {
    // 2340 pixels show 1560 units: an inset of 90 pixels covers 60 of them.
    EXPECT_FLOAT_EQ(shapeForOutput({1080, 2340}, 90).safeTop, 60.0f);
    EXPECT_EQ(shapeForOutput({1080, 2340}, -5).safeTop, 0.0f);
    EXPECT_EQ(shapeForOutput({0, 0}, 90).safeTop, 0.0f);
}

TEST(ScreenTest, RevisionChangesOnlyWithTheShape) {
    Screen screen;
    const std::uint32_t first = screen.revision();
    screen.set({});  // the design shape it starts with
    EXPECT_EQ(screen.revision(), first);
    screen.set(shapeForOutput({1600, 900}));
    EXPECT_NE(screen.revision(), first);
    const std::uint32_t wide = screen.revision();
    screen.set(shapeForOutput({1600, 900}));
    EXPECT_EQ(screen.revision(), wide);
    screen.set({kDesignCanvas, 40});  // the inset alone is a change too
    EXPECT_NE(screen.revision(), wide);
}

}  // namespace
}  // namespace ck
