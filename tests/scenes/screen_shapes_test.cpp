// Every control a finger can reach, on every screen shape, in every scene: fully on the canvas and
// clear of every other reachable control.
//
// "Reachable" is what a finger at the control's centre touches: the control itself or a part of it.
// Controls behind an open panel's backdrop, or under the title overlay, are out of reach and count
// only once they show again; so a panel over the board is judged against its own buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_events.hpp"
#include "title_run.hpp"
#include "window_shapes.hpp"

namespace ck {
namespace {

// Bounds are upright boxes in canvas units, the space used both for finger positions and for the
// canvas limits. A control turned by its parents gets the box around its turned corners.
struct Control {
    std::string path;
    Vec2 min;
    Vec2 max;
    bool round;  // a square button is drawn as a disc: its corners are not its body
    [[nodiscard]] Vec2 centre() const { return (min + max) * 0.5f; }
    // Width alone is enough: only controls marked round are asked for a radius, and their sides
    // differ by less than half a unit before scaling.
    [[nodiscard]] float radius() const { return (max.x - min.x) / 2; }
};

// A name that begins with "bt" is not enough, since a plain picture or label could carry one too;
// it also needs a component that takes input. The board's touch area passes by name alone.
bool isControl(const Object& o) {
    const bool named = o.name.rfind("bt", 0) == 0 || o.name == "boardTouch";
    return named && (o.getComponent<Button>() != nullptr || o.getComponent<PointerEvents>() != nullptr ||
                     o.name == "boardTouch");
}

// Climbs from the object a finger hit towards the root, so a hit on a caption or icon counts for
// the control that holds it. An empty id, when the finger hit nothing, skips the loop and gives
// false.
bool within(const World& world, ObjectId id, ObjectId ancestor) {
    for (ObjectId at = id; at; at = world.at(at).parent()) {
        if (at == ancestor) return true;
    }
    return false;
}

// Puts each control's corners through its world matrix, then casts a finger at the middle of the
// resulting box and keeps the control only if the hit lands on it or inside it. An unscaled 100 x
// 60 control centred on (200, 300) spans (150, 270) to (250, 330).
std::vector<Control> reachableControls(Engine& engine) {
    World& world = engine.world();
    std::vector<Control> found;
    world.visitActive([&](Object& o) {
        if (!isControl(o)) return true;
        const Affine2 m = world.worldMatrix(o.id());
        const Vec2 h = o.size * 0.5f;
        // The box starts inside out, so the first corner sets both ends whatever its sign.
        Control c{world.pathOf(o.id()), {1e9f, 1e9f}, {-1e9f, -1e9f}, false};
        for (const Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}}) {
            const Vec2 p = m.apply(corner);
            c.min = {std::min(c.min.x, p.x), std::min(c.min.y, p.y)};
            c.max = {std::max(c.max.x, p.x), std::max(c.max.y, p.y)};
        }
        // The board's touch area stays a box even when it is square, because its corner cells have
        // to take taps too.
        c.round = o.name != "boardTouch" && std::abs(o.size.x - o.size.y) < 0.5f;
        if (within(world, engine.ui().raycast(c.centre()), o.id())) found.push_back(c);
        return true;
    });
    return found;
}

// Picks the test by shape, so two round buttons may sit diagonally closer than their boxes would
// allow. Discs of radius 40 clash with centres 79 apart but not 79.8, the limit being 40 + 40 -
// 0.5 = 79.5.
bool overlap(const Control& a, const Control& b) {
    constexpr float e = 0.5f;  // touching edges, up to rounding, are fine
    if (a.round && b.round) {
        const Vec2 d = a.centre() - b.centre();
        return std::hypot(d.x, d.y) < a.radius() + b.radius() - e;
    }
    if (a.round || b.round) {
        const Control& disc = a.round ? a : b;
        const Control& box = a.round ? b : a;
        const Vec2 c = disc.centre();
        // Clamping the disc's centre to the box gives the box's nearest point. A centre inside the
        // box is its own nearest point, so the distance is 0 and the two overlap.
        const Vec2 nearest{std::clamp(c.x, box.min.x, box.max.x), std::clamp(c.y, box.min.y, box.max.y)};
        return std::hypot(c.x - nearest.x, c.y - nearest.y) < disc.radius() - e;
    }
    // Boxes overlap only if they share more than the tolerance on both axes; sharing one axis just
    // means they are in the same row or column.
    return a.min.x < b.max.x - e && b.min.x < a.max.x - e && a.min.y < b.max.y - e && b.min.y < a.max.y - e;
}

using Shape = test::WindowShape;

class ScreenShapesTest : public ::testing::TestWithParam<Shape> {
protected:
    // The shape is set before any scene loads, so each one is laid out for it from the start.
    ScreenShapesTest() { run.engine.screen().set(shapeForOutput(GetParam().window)); }

    // What a scene shows once its panels have finished opening.
    void expectFitting(const std::string& scene, std::initializer_list<const char*> expected) {
        run.frames(60);
        const Vec2 canvas = run.engine.screen().shape().canvas;
        const std::vector<Control> controls = reachableControls(run.engine);
        // The names are checked first because the loops below would pass on an empty list, as when
        // a panel failed to open.
        for (const char* name : expected) {
            const bool there = std::any_of(controls.begin(), controls.end(), [name](const Control& c) {
                // The slash makes the name match a whole last path segment, not merely the tail of
                // a longer name.
                return c.path == name || c.path.ends_with(std::string("/") + name);
            });
            EXPECT_TRUE(there) << scene << ": " << name << " is not within reach";
        }
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Control& c = controls[i];
            EXPECT_TRUE(c.min.x >= -0.5f && c.min.y >= -0.5f && c.max.x <= canvas.x + 0.5f &&
                        c.max.y <= canvas.y + 0.5f)
                << scene << ": " << c.path << " spans " << c.min.x << "," << c.min.y << " .. " << c.max.x << ","
                << c.max.y << " on a canvas of " << canvas.x << "x" << canvas.y;
            // Starting past i compares each pair once and never a control with itself.
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlap(c, controls[j])) << scene << ": " << c.path << " overlaps " << controls[j].path;
        }
    }

    void walkEveryScene();

    test::TitleRun run{3};
};

// Each step starts from what the previous one left showing, so the order matters. It returns void
// because the ASSERT macros leave the function with a bare return.
void ScreenShapesTest::walkEveryScene() {
    ASSERT_TRUE(run.launch());
    expectFitting("title", {"btPlay", "btTitleRate", "btHelp", "btShop", "btSettings", "btFreeGold"});
    ASSERT_TRUE(run.tap("btPlay"));
    expectFitting("grid", {"btHome", "btSetting", "btShop"});
    ASSERT_TRUE(run.tap("btSetting"));
    expectFitting("settings panel", {"btMusic", "btSound", "btTapWalk", "btDeadlock", "btLargeControls",
                                     "btLeftHanded", "btHighContrast", "btReducedMotion", "btRate",
                                     "btCloseSetting"});
    ASSERT_TRUE(run.tap("btCloseSetting"));
    run.frames(60);
    ASSERT_TRUE(run.tap("stageTrans/#0/tile"));
    ASSERT_TRUE(run.until(scenes::kLevel));
    expectFitting("stage", {"btPause", "btShop", "btUp", "btDown", "btLeft", "btRight", "btUndo", "btReset",
                            "btBoom", "btTele", "btHint", "boardTouch"});
    ASSERT_TRUE(run.tap("btBoom"));
    // The board must stay within reach beside this panel, so the two are also checked against each
    // other.
    expectFitting("skill panel", {"btCancel", "boardTouch"});
    ASSERT_TRUE(run.tap("btCancel"));
    run.frames(60);
    ASSERT_TRUE(run.tap("btHint"));
    expectFitting("hint panel", {"btConfirm", "btCancel", "btHintNext", "btHintHere"});
    ASSERT_TRUE(run.tap("btCancel"));
    run.frames(60);
    ASSERT_TRUE(run.tap("btPause"));
    expectFitting("pause panel", {"btContinue", "btReplay", "btExit", "btMusic", "btSound", "btHelp",
                                  "btLargeControls", "btLeftHanded", "btHighContrast", "btReducedMotion"});
}

TEST_P(ScreenShapesTest, EveryReachableControlIsOnTheCanvasAndClearOfTheOthers) {
    walkEveryScene();
}

TEST_P(ScreenShapesTest, LargeLeftHandedControlsFitToo) {
    // Saved before the launch, so the title scene is already built with both choices on.
    run.engine.prefs().setInt("largeControls", 1);
    run.engine.prefs().setInt("leftHanded", 1);
    walkEveryScene();
}

// A landscape screen gets the wide backgrounds, a portrait one the portrait pictures; either at its
// own proportions (the crates drawn on them keep their shape), covering the canvas and centred on it.
TEST_P(ScreenShapesTest, TheBackgroundsCoverTheCanvasWithoutStretchingTheirCrates) {
    const ScreenShape& shape = run.engine.screen().shape();
    const bool landscape = shape.layout() == ScreenLayout::Landscape;
    // An ASSERT in here leaves only the lambda; the test goes on to the next picture.
    auto expectCovering = [&](const char* name, const std::string& sprite) {
        SCOPED_TRACE(name);
        World& world = run.engine.world();
        const ObjectId id = run.find(name);
        ASSERT_TRUE(id);
        const Object& picture = world.at(id);
        const Vec2 centre = world.worldPosition(id);
        EXPECT_NEAR(centre.x, shape.canvas.x / 2, 0.5f);
        EXPECT_NEAR(centre.y, shape.canvas.y / 2, 0.5f);
        EXPECT_GE(picture.size.x, shape.canvas.x - 0.5f);
        EXPECT_GE(picture.size.y, shape.canvas.y - 0.5f);
        EXPECT_EQ(picture.getComponent<Image>()->sprite, landscape ? sprite + "_wide" : sprite);
        // With the size checks, the ratio settles how far a picture must overhang: a 2000 x 900
        // landscape canvas needs at least 2250 x 900, as 900 * 2.5 = 2250.
        const float proportions = landscape ? 3200.0f / 1280.0f : 720.0f / 1280.0f;
        EXPECT_NEAR(picture.size.x / picture.size.y, proportions, 1e-3f);
    };
    ASSERT_TRUE(run.launch());
    run.frames(2);
    expectCovering("titleGame", "bg_title");
    expectCovering("background", "bg_level");
    ASSERT_TRUE(run.tap("btPlay"));
    run.frames(30);
    ASSERT_TRUE(run.tap("stageTrans/#0/tile"));
    run.frames(180);
    // Both scenes have an object called "background", so without this a stage that failed to load
    // would have the title's picture checked twice.
    ASSERT_EQ(run.engine.scenes().activeName(), "level");
    expectCovering("background", "bg_level");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, test::kWindowShapes, test::windowShapeName);

}  // namespace
}  // namespace ck
