// The skill confirmation panel as the level scene lays it out on every screen shape: the hint's
// taller panel keeps its prompt in the header band and every other part inside the picture's well
// with room to spare, and the board never draws over it or takes its taps; the bomb's short panel
// leaves the board's room untouched.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/screen.hpp"
#include "game/level_scene/game_control.hpp"
#include "scene_run.hpp"
#include "window_shapes.hpp"

namespace ck {
namespace {

using test::SceneRun;

// Tall enough that in portrait its lowest rows lie where the hint's panel opens.
const std::vector<std::string> kTallRoom{"######", "#    #", "#    #", "# @  #", "#    #",
                                         "# $  #", "#    #", "#  . #", "#    #", "######"};

struct Rect {
    Vec2 min, max;
    [[nodiscard]] bool contains(const Rect& r, float margin) const {
        return r.min.x >= min.x + margin && r.min.y >= min.y + margin && r.max.x <= max.x - margin &&
               r.max.y <= max.y - margin;
    }
};

// The panel picture's header band and inner well as fractions of its width and height, as drawn
// in panel_small.svg (600 x 440).
Rect band(const Rect& body, float left, float top, float right, float bottom) {
    const Vec2 size = body.max - body.min;
    return {body.min + Vec2{size.x * left, size.y * top}, body.min + Vec2{size.x * right, size.y * bottom}};
}
Rect headerOf(const Rect& body) {
    return band(body, 10.0f / 600, 10.0f / 440, 590.0f / 600, 100.0f / 440);
}
Rect wellOf(const Rect& body) {
    return band(body, 34.0f / 600, 126.0f / 440, 566.0f / 600, 390.0f / 440);
}

using Shape = test::WindowShape;

class SkillPanelShapeTest : public ::testing::TestWithParam<Shape> {
protected:
    SkillPanelShapeTest() : run(std::vector<std::vector<std::string>>{kTallRoom}) {
        run.engine.screen().set(shapeForOutput(GetParam().window));
    }

    Rect rectOf(const std::string& name) {
        const World& world = run.engine.world();
        const ObjectId id = run.find(name);
        EXPECT_TRUE(id) << name;
        if (!id) return {};
        const Affine2 m = world.worldMatrix(id);
        const Vec2 h = world.at(id).size * 0.5f;
        Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}}) {
            const Vec2 p = m.apply(corner);
            r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
            r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
        }
        return r;
    }
    // Whether a finger at the point reaches the panel's body or a part of it.
    bool reachesThePanel(Vec2 at) {
        const World& world = run.engine.world();
        const ObjectId body = run.find("panelYesNo/body");
        for (ObjectId id = run.engine.ui().raycast(at); id; id = world.at(id).parent()) {
            if (id == body) return true;
        }
        return false;
    }

    SceneRun run;
};

TEST_P(SkillPanelShapeTest, TheHintsPanelHoldsTheLadderInsideItsWell) {
    ASSERT_TRUE(run.openStage(0));
    ASSERT_TRUE(run.tap("btHint"));
    run.frames(60);  // swung open, and the position solved
    const Rect body = rectOf("panelYesNo/body");
    const Vec2 canvas = run.engine.screen().shape().canvas;
    EXPECT_TRUE((Rect{{0, 0}, canvas}).contains(body, 0));
    EXPECT_TRUE(headerOf(body).contains(rectOf("textPanelSkill"), 0));
    const Rect well = wellOf(body);
    for (const char* part :
         {"imagePanelSkill", "btConfirm", "btCancel", "btHintNext", "btHintHere", "textHintNote"})
        EXPECT_TRUE(well.contains(rectOf(part), 12)) << part << " is not well inside the panel's well";
    // The board's lowest rows lie under the panel in portrait: along the panel's top edge every
    // finger reaches the panel, never a piece drawn over it.
    for (const float x : {0.1f, 0.5f, 0.9f})
        EXPECT_TRUE(reachesThePanel({body.min.x + (body.max.x - body.min.x) * x, well.min.y - 20})) << x;

    ASSERT_TRUE(run.tap("btCancel"));
    run.frames(60);
    ASSERT_TRUE(run.tap("btBoom"));
    run.frames(60);
    const Rect shortBody = rectOf("panelYesNo/body");
    EXPECT_LT(shortBody.max.y - shortBody.min.y, body.max.y - body.min.y);
    for (const char* part : {"imagePanelSkill", "btConfirm", "btCancel"})
        EXPECT_TRUE(wellOf(shortBody).contains(rectOf(part), 0)) << part;
    // The bomb's targets: the bottom row's walls take their taps again.
    const GameControl& control = *liveInstance(GameControl::Instance);
    const ObjectId wall = run.engine.ui().raycast(control.cellCentre(2, 9));
    ASSERT_TRUE(wall);
    EXPECT_FALSE(reachesThePanel(control.cellCentre(2, 9)));
    EXPECT_NE(run.engine.world().at(wall).name.find("wall"), std::string::npos)
        << run.engine.world().at(wall).name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, SkillPanelShapeTest, test::kWindowShapes, test::windowShapeName);

}  // namespace
}  // namespace ck
