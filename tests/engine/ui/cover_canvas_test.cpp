#include "engine/ui/cover_canvas.hpp"

#include <gtest/gtest.h>

#include "ui_test_support.hpp"

namespace ck {
namespace {

// A dim inside something that moves and scales (a gift box popping up off centre) still covers
// the whole canvas, on every shape, so no touch slips past it to the controls around it.
TEST(CoverCanvasTest, CoversTheWholeCanvasThroughAMovedAndScaledParent) {
    test::UiScene scene;
    World& world = scene.world;
    const ObjectId box = world.create("box");
    world.at(box).transform.localPosition = {500, 300, 0};
    world.at(box).transform.localScale = {0.5f, 2, 1};
    const ObjectId dim = scene.target("dim", {0, 0}, {720, 1280}, box);
    world.at(dim).addComponent<CoverCanvas>();

    for (const Vec2 window : {Vec2{540, 960}, Vec2{1080, 2340}, Vec2{2560, 1080}}) {
        scene.engine.screen().set(shapeForOutput(window));
        scene.frames(1);
        const Vec2 canvas = scene.engine.screen().shape().canvas;
        EXPECT_EQ(world.worldPosition(dim), canvas * 0.5f);
        EXPECT_FLOAT_EQ(world.at(dim).size.x * 0.5f, canvas.x);
        EXPECT_FLOAT_EQ(world.at(dim).size.y * 2, canvas.y);
        // The corners of the canvas are the dim's.
        EXPECT_EQ(scene.engine.ui().raycast({1, 1}), dim);
        EXPECT_EQ(scene.engine.ui().raycast({canvas.x - 1, canvas.y - 1}), dim);
    }
}

}  // namespace
}  // namespace ck
