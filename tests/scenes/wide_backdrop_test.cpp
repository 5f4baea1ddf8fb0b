// The backdrops' cover arithmetic on the screen shapes the game ships to: the picture keeps its
// proportions, covers the whole canvas, and is no larger than covering needs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/screen.hpp"
#include "scenes/wide_backdrop.hpp"

namespace ck::scenes {
namespace {

struct CoverCase {
    const char* name;
    Vec2 output;  // pixels
};

class CoverSizeTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverSizeTest, KeepsTheArtsProportionsAndCoversTheCanvas) {
    const Vec2 canvas = shapeForOutput(GetParam().output).canvas;
    for (const Vec2 art : {kPortraitArt, kWideArt}) {
        SCOPED_TRACE(testing::Message() << "art " << art.x << "x" << art.y);
        const Vec2 size = coverSize(art, canvas);
        // Equal scales on both axes: neither is stretched relative to the other.
        EXPECT_NEAR(size.x / art.x, size.y / art.y, 1e-5f);
        EXPECT_GE(size.x, canvas.x - 1e-3f);
        EXPECT_GE(size.y, canvas.y - 1e-3f);
        // One axis fits exactly; only the other overflows to be cropped.
        const bool fitsAcross = std::abs(size.x - canvas.x) < 1e-3f;
        const bool fitsDown = std::abs(size.y - canvas.y) < 1e-3f;
        EXPECT_TRUE(fitsAcross || fitsDown) << size.x << "x" << size.y << " on " << canvas.x << "x" << canvas.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CoverSizeTest,
                         ::testing::Values(CoverCase{"phone", {720, 1280}}, CoverCase{"tallPhone", {1080, 2340}},
                                           CoverCase{"laptop", {1600, 900}}, CoverCase{"ultraWide", {2560, 1080}},
                                           CoverCase{"smallPhone", {540, 960}}, CoverCase{"tablet", {1536, 2048}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ck::scenes
