/*
 * Sends key events to a scroll view through a real engine and checks where the view comes to rest.
 * GridRig builds a small scene and runs a frame on it; each test then alternates pushInput with
 * frames, since input is taken and glides move on only as frames run. The table-driven test checks
 * resting places, and the others cover the glide itself, a held key and a covered grid.
 */
#include "game/title/stage_grid_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_event.hpp"
#include "engine/ui/scroll_view.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kViewHeight = 1000;
constexpr float kContentHeight = 20000;

// A grid view with tall content, and an overlay that can be put over it as the title overlay is.
struct GridRig {
    GridRig() {
        // The step captures this and runs when the scene is built, so view and overlay get their
        // ids only then, and a rig must not be copied or moved.
        engine.scenes().registerScene(
            0, {"grid", [this](SceneBuild& build) { build.step([this] { buildScene(); }); }});
        engine.scenes().loadNow(0);
        engine.frame(kFrame);
    }

    void buildScene() {
        World& world = engine.world();
        view = world.create("stageView");
        world.at(view).transform.localPosition = {360, 700, 0};
        world.at(view).size = {720, kViewHeight};
        world.at(view).addComponent<Image>().color = Color{0, 0, 0, 0};
        world.at(view).addComponent<ScrollView>();
        world.at(view).addComponent<StageGridKeys>();
        const ObjectId content = world.create("stageTrans", view);
        world.at(content).size = {720, kContentHeight};
        overlay = world.create("titleGame");
        world.at(overlay).transform.localPosition = {360, 640, 0};
        world.at(overlay).size = {720, 1280};
        world.at(overlay).addComponent<Image>().raycastTarget = true;
        world.at(overlay).setActive(false);
    }

    ScrollView& scroll() { return *engine.world().at(view).getComponent<ScrollView>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    // Down and up are a frame apart, so the key is held too briefly to repeat and one press gives
    // one step.
    void press(int code) {
        engine.pushInput(KeyEvent{code, true});
        frames(1);
        engine.pushInput(KeyEvent{code, false});
        frames(1);
    }
    // Lets a glide come to rest.
    void settle() { frames(120); }

    Engine engine;
    ObjectId view, overlay;
};

struct KeyCase {
    const char* name;
    std::vector<int> keys;
    float offset;  // where the view rests afterwards
};

class StageGridKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(StageGridKeysTest, EachKeyGlidesToItsPlace) {
    const KeyCase& c = GetParam();
    GridRig rig;
    for (int code : c.keys) {
        rig.press(code);
        rig.settle();
    }
    EXPECT_NEAR(rig.scroll().offset(), c.offset, 0.5f);
}

// A page is 900, so a tenth of the view stays in sight. The end is 20000 - 1000 = 19000, the
// offset at which the last of the content fills the view.
constexpr float kPage = kViewHeight * 0.9f;
constexpr float kEnd = kContentHeight - kViewHeight;
constexpr float kLine = 120;  // the view's wheel step

// Two pages down and one up go 900, 1800, 900. EndThenPageDown would reach 19900 without a limit
// and must stay at 19000.
INSTANTIATE_TEST_SUITE_P(
    Keys, StageGridKeysTest,
    ::testing::Values(KeyCase{"PageDown", {key::kPageDown}, kPage},
                      KeyCase{"TwoPagesDownOneUp", {key::kPageDown, key::kPageDown, key::kPageUp}, kPage},
                      KeyCase{"PageUpAtTheTop", {key::kPageUp}, 0}, KeyCase{"Down", {key::kDown}, kLine},
                      KeyCase{"DownThenUp", {key::kDown, key::kUp}, 0}, KeyCase{"End", {key::kEnd}, kEnd},
                      KeyCase{"EndThenPageDown", {key::kEnd, key::kPageDown}, kEnd},
                      KeyCase{"EndThenHome", {key::kEnd, key::kHome}, 0},
                      KeyCase{"UnrelatedKey", {'x', key::kBack}, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(StageGridKeysTest, TheGlideIsSmoothNotAJump) {
    GridRig rig;
    rig.press(key::kPageDown);
    const float early = rig.scroll().offset();
    EXPECT_GT(early, 0);
    // Two frames into the glide the view must have left 0 but still be short of 540.
    EXPECT_LT(early, kPage * 0.6f);
    rig.settle();
    EXPECT_NEAR(rig.scroll().offset(), kPage, 0.5f);
}

TEST(StageGridKeysTest, AHeldPageKeyRepeatsAfterItsDelay) {
    GridRig rig;
    rig.engine.pushInput(KeyEvent{key::kPageDown, true});
    // Held just past the delay and two intervals: the press and three repeats.
    const float held = StageGridKeys::kRepeatDelay + 2 * StageGridKeys::kRepeatInterval + 0.03f;
    rig.frames(static_cast<int>(held / kFrame) + 1);
    rig.engine.pushInput(KeyEvent{key::kPageDown, false});
    rig.settle();
    // Four steps of 900 rest at 3600, far from the 19000 limit, so an extra or a missing repeat
    // would show.
    EXPECT_NEAR(rig.scroll().offset(), 4 * kPage, 0.5f);
}

TEST(StageGridKeysTest, KeysDoNothingWhileSomethingCoversTheGrid) {
    GridRig rig;
    rig.engine.world().at(rig.overlay).setActive(true);
    rig.press(key::kEnd);
    rig.settle();
    EXPECT_FLOAT_EQ(rig.scroll().offset(), 0);
    // The same key works once the overlay is gone, which ties the zero above to the cover.
    rig.engine.world().at(rig.overlay).setActive(false);
    rig.press(key::kEnd);
    rig.settle();
    EXPECT_NEAR(rig.scroll().offset(), kEnd, 0.5f);
}

}  // namespace
}  // namespace ck
