/*
 * Checks how a canvas of 720 by 1280 design units is fitted into an output of any size, scaled
 * evenly and centred with bars where the shapes differ. The same table of outputs runs through
 * three tests: the fit itself, the mapping to pixels and back, and points in the bars. An output
 * of no size is tested on its own.
 */
#include "engine/sdl/letterbox.hpp"

#include <gtest/gtest.h>

namespace ck {
namespace {

// The scale is the smaller of width / 720 and height / 1280. For 720 by 1600 that is the smaller
// of 1 and 1.25, so the canvas stays 1280 high and the remaining 320 pixels split into bars of
// 160.
struct Case {
    const char* name;
    float width, height;  // output pixels
    float scale;          // worked out by hand
    PixelRect canvas;
};

// 9:16 outputs fit exactly; a landscape one gets bars left and right.
const Case kOutputs[] = {
    {"phone 540x960", 540, 960, 0.75f, {0, 0, 540, 960}},
    {"phone 1080x1920", 1080, 1920, 1.5f, {0, 0, 1080, 1920}},
    {"landscape 1600x900", 1600, 900, 0.703125f, {546.875f, 0, 506.25f, 900}},
    {"portrait 900x1600", 900, 1600, 1.25f, {0, 0, 900, 1600}},
    {"tall 720x1600", 720, 1600, 1.0f, {0, 160, 720, 1280}},
};

class LetterboxTest : public ::testing::TestWithParam<Case> {};

TEST_P(LetterboxTest, CanvasIsScaledUniformlyAndCentred) {
    const Case& c = GetParam();
    const Letterbox box = Letterbox::fit(c.width, c.height);
    EXPECT_FLOAT_EQ(box.scale(), c.scale);
    const PixelRect canvas = box.canvas();
    EXPECT_FLOAT_EQ(canvas.x, c.canvas.x);
    EXPECT_FLOAT_EQ(canvas.y, c.canvas.y);
    EXPECT_FLOAT_EQ(canvas.width, c.canvas.width);
    EXPECT_FLOAT_EQ(canvas.height, c.canvas.height);
}

TEST_P(LetterboxTest, DesignCornersLandOnTheCanvasCornersAndBack) {
    const Case& c = GetParam();
    const Letterbox box = Letterbox::fit(c.width, c.height);
    // Besides the four corners there is the centre and a point with fractions, which would show an
    // error that cancels out at the edges.
    const Vec2 corners[] = {{0, 0}, {720, 0}, {0, 1280}, {720, 1280}, {360, 640}, {123.5f, 987.25f}};
    for (const Vec2 design : corners) {
        const Vec2 pixel = box.toPixels(design);
        EXPECT_NEAR(pixel.x, c.canvas.x + design.x * c.scale, 1e-3f);
        EXPECT_NEAR(pixel.y, c.canvas.y + design.y * c.scale, 1e-3f);
        const Vec2 back = box.toDesign(pixel);
        EXPECT_NEAR(back.x, design.x, 1e-3f);
        EXPECT_NEAR(back.y, design.y, 1e-3f);
    }
}

TEST_P(LetterboxTest, PointsInTheBarsMapOutsideTheCanvas) {
    const Case& c = GetParam();
    const Letterbox box = Letterbox::fit(c.width, c.height);
    // Outputs that fit exactly have no bars, so neither branch runs for them. At 1600 by 900, one
    // pixel left of the canvas is about 1.4 units below 0: positions in the bars are not clamped
    // to the canvas.
    if (c.canvas.x > 0) {
        EXPECT_LT(box.toDesign({c.canvas.x - 1, c.height / 2}).x, 0);
        EXPECT_GT(box.toDesign({c.canvas.right() + 1, c.height / 2}).x, 720);
    }
    if (c.canvas.y > 0) {
        EXPECT_LT(box.toDesign({c.width / 2, c.canvas.y - 1}).y, 0);
        EXPECT_GT(box.toDesign({c.width / 2, c.canvas.bottom() + 1}).y, 1280);
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, LetterboxTest, ::testing::ValuesIn(kOutputs));

TEST(LetterboxEdgeTest, AnOutputWithoutPixelsMapsEverythingToTheOrigin) {
    const Letterbox box = Letterbox::fit(0, 0);  // a minimised window
    EXPECT_EQ(box.scale(), 0);
    EXPECT_TRUE(box.canvas().empty());
    // A scale of 0 cannot be undone by dividing, so the way back has to give a fixed, finite
    // answer instead.
    EXPECT_EQ(box.toDesign({100, 100}), (Vec2{0, 0}));
}

}  // namespace
}  // namespace ck
