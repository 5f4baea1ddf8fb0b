/*
 * Checks that pinned objects follow the canvas when the output's shape changes. The placement
 * arithmetic is tested first as a plain function, from a table of shapes and anchors. The fixture
 * then drives the component through whole engine frames: a test sets a shape on the engine's
 * screen, runs a frame, and only then reads positions back. A list filled by the shape callback
 * shows how often a layout took place.
 */
#include "engine/ui/screen_anchors.hpp"

#include <gtest/gtest.h>

#include "ui_test_support.hpp"

namespace ck {
namespace {

TEST(AnchoredPlacementTest, MovesWithItsCanvasPointAndStretchesOnRequest) {
    const ScreenShape tall{{720, 1560}, 30};    // 280 units taller, a 30-unit inset
    const ScreenShape wide{{2000, 1280}, 0};    // 1280 units wider
    const Vec2 at{100, 1200};
    const Vec2 size{80, 40};
    struct Case {
        const char* what;
        Anchor anchor;
        ScreenShape shape;
        AnchoredPlacement expected;
    };
    // The shift is the anchor's second point minus its first, times the extra canvas: {0.5, 0.5}
    // against {0.5, 1} on the tall shape gives (1 - 0.5) * 280 = 140, so 1200 becomes 1340. A
    // stretched axis also gains the whole extra extent, 80 + 1280 = 1360. The inset of 30 counts
    // only where the last flag is set.
    const Case cases[] = {
        {"top left stays", {{0, 0}, {0, 0}}, tall, {at, size}},
        {"top left below the inset", {{0, 0}, {0, 0}, false, false, true}, tall, {{100, 1230}, size}},
        {"bottom follows the bottom", {{0, 0}, {0.5f, 1}}, tall, {{100, 1480}, size}},
        {"centre moves half way", {{0, 0}, {0.5f, 0.5f}}, wide, {{740, 1200}, size}},
        {"right edge", {{0, 0}, {1, 1}}, wide, {{1380, 1200}, size}},
        {"stretched both ways", {{0, 0}, {0.5f, 0.5f}, true, true}, wide, {{740, 1200}, {1360, 40}}},
        // In a frame centred on the canvas, the centre is where it already is.
        {"centred frame, centre", {{0.5f, 0.5f}, {0.5f, 0.5f}}, tall, {at, size}},
        {"centred frame, bottom", {{0.5f, 0.5f}, {0.5f, 1}}, tall, {{100, 1340}, size}},
        {"centred frame, left", {{0.5f, 0.5f}, {0, 0.5f}}, wide, {{-540, 1200}, size}},
    };
    for (const Case& c : cases) {
        const AnchoredPlacement placed = anchoredPlacement(at, size, c.anchor, c.shape);
        EXPECT_EQ(placed.position, c.expected.position) << c.what;
        EXPECT_EQ(placed.size, c.expected.size) << c.what;
    }
}

class ScreenAnchorsTest : public ::testing::Test, public test::UiScene {
protected:
    ScreenAnchorsTest() {
        canvas = world.create("Canvas");
        anchors = &world.at(canvas).addComponent<ScreenAnchors>();
        bottom = target("bottom", {360, 1200}, {100, 100}, canvas);
        anchors->pin(bottom, {{0, 0}, {0.5f, 1}});
        // The first frame is heard too, although the shape is still the design one, so the counts
        // in the tests start at 1.
        anchors->onShapeChange([this](const ScreenShape& shape) { heard.push_back(shape.canvas); });
    }
    [[nodiscard]] Vec2 at(ObjectId id) const { return world.at(id).transform.localPosition.xy(); }

    ObjectId canvas;
    ScreenAnchors* anchors;
    ObjectId bottom;
    std::vector<Vec2> heard;
};

TEST_F(ScreenAnchorsTest, LaysOutOnceForEachShapeFromTheDesignPlacement) {
    frames(1);
    EXPECT_EQ(at(bottom), (Vec2{360, 1200}));
    ASSERT_EQ(heard.size(), 1u);

    engine.screen().set(shapeForOutput({1080, 2340}));
    frames(2);
    // 1080 x 2340 pixels give a 720 x 1560 canvas, and the bottom anchor takes all of the extra
    // height: 1200 + 280.
    EXPECT_EQ(at(bottom), (Vec2{360, 1480}));
    EXPECT_EQ(heard.size(), 2u) << "once per change, not once per frame";

    // Back to the design shape: from where it was placed, not from where it went.
    engine.screen().set({});
    frames(1);
    EXPECT_EQ(at(bottom), (Vec2{360, 1200}));
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(ScreenAnchorsTest, HiddenObjectsFollowAndDestroyedOnesAreSkipped) {
    const ObjectId hidden = target("hidden", {360, 640}, {720, 1280}, canvas);
    anchors->pin(hidden, {{0, 0}, {0.5f, 0.5f}, true, true});
    world.at(hidden).setActive(false);
    const ObjectId gone = target("gone", {10, 10}, {10, 10}, canvas);
    anchors->pin(gone, {{0, 0}, {1, 1}});
    frames(1);
    // Its pin is not removed, so the layout after the shape change still meets the id of a
    // destroyed object.
    world.destroy(gone);
    frames(1);

    engine.screen().set(shapeForOutput({1600, 900}));
    frames(1);
    const Vec2 canvasSize = engine.screen().shape().canvas;
    // The canvas is about 2275.56 wide, 1555.56 more than the design. The stretched width takes
    // all of that and the centre half of it, 360 to about 1137.78, so the object still covers the
    // canvas exactly.
    EXPECT_EQ(world.at(hidden).size, canvasSize);
    EXPECT_FLOAT_EQ(at(hidden).x, canvasSize.x / 2);
    EXPECT_EQ(heard.back(), canvasSize);
}

}  // namespace
}  // namespace ck
