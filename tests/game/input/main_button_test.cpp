/*
 * Checks that pressFirstReachable goes through a table of button names in order, presses the first
 * button a finger could touch and reports whether it pressed one. Each test builds a fresh Rig,
 * covers, disables or hides its buttons, runs a frame and then calls the function. The buttons
 * append their names to one shared string, which is compared with the expected presses.
 */
#include "game/input/main_button.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

namespace ck {
namespace {

// Two buttons side by side and a cover that can be laid over the first, as a panel's backdrop
// covers the controls under it.
struct Rig {
    Rig() {
        // These callbacks capture this, so a Rig has to stay where it was constructed. The object
        // ids are filled in by build_, which runs only as a step of this scene, so they mean
        // nothing until the load has run it.
        engine.scenes().registerScene(
            0, {"keys", [this](SceneBuild& build) { build.step([this] { build_(); }); }});
        engine.scenes().loadNow(0);
        engine.frame(1.0f / 60);
    }
    void build_() {
        World& world = engine.world();
        first = button("btFirst", {100, 100});
        second = button("btSecond", {400, 100});
        // The cover shares the first button's position and is 200 wide against 120, while the
        // second button stands 300 further right, so it hides all of the first and none of the
        // second.
        cover = world.create("cover");
        world.at(cover).transform.localPosition = {100, 100, 0};
        world.at(cover).size = {200, 200};
        world.at(cover).addComponent<Image>().raycastTarget = true;
        world.at(cover).setActive(false);
    }
    ObjectId button(const std::string& name, Vec2 at) {
        World& world = engine.world();
        const ObjectId id = world.create(name);
        world.at(id).transform.localPosition = {at.x, at.y, 0};
        world.at(id).size = {120, 120};
        world.at(id).addComponent<Image>();
        // Appending rather than assigning shows repeated presses too: pressing both buttons would
        // leave "btFirstbtSecond" and fail the comparison.
        world.at(id).addComponent<Button>().addListener([this, name] { pressed += name; });
        return id;
    }
    // Dereferences without a check, so pass only ids made by button(); the cover has no Button.
    Button& buttonOf(ObjectId id) { return *engine.world().at(id).getComponent<Button>(); }

    Engine engine;
    ObjectId first, second, cover;
    std::string pressed;
};

// No object in the Rig is called btMissing, so each run also has to get past a name that finds
// nothing.
constexpr std::array<std::string_view, 3> kTable{"btMissing", "btFirst", "btSecond"};

struct Case {
    const char* name;
    bool covered, firstDisabled, firstHidden;
    const char* pressed;  // "" when none
};

class PressFirstReachableTest : public ::testing::TestWithParam<Case> {};

TEST_P(PressFirstReachableTest, PressesOnlyTheFirstButtonAFingerCouldTouch) {
    const Case& c = GetParam();
    Rig rig;
    World& world = rig.engine.world();
    world.at(rig.cover).setActive(c.covered);
    rig.buttonOf(rig.first).setInteractable(!c.firstDisabled);
    world.at(rig.first).setActive(!c.firstHidden);
    rig.engine.frame(1.0f / 60);
    const bool any = pressFirstReachable(rig.engine, kTable);
    EXPECT_EQ(rig.pressed, c.pressed);
    // The string_view makes this compare text; two const char pointers would be compared by
    // address.
    EXPECT_EQ(any, std::string_view(c.pressed) != "");
}

INSTANTIATE_TEST_SUITE_P(Cases, PressFirstReachableTest,
                         ::testing::Values(Case{"FirstInTableOrder", false, false, false, "btFirst"},
                                           Case{"CoveredIsPassedOver", true, false, false, "btSecond"},
                                           Case{"DisabledIsPassedOver", false, true, false, "btSecond"},
                                           Case{"HiddenIsPassedOver", false, false, true, "btSecond"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(PressFirstReachableTest, NothingReachablePressesNothing) {
    Rig rig;
    rig.buttonOf(rig.second).setInteractable(false);
    rig.engine.world().at(rig.cover).setActive(true);
    rig.engine.frame(1.0f / 60);
    EXPECT_FALSE(pressFirstReachable(rig.engine, kTable));
    EXPECT_EQ(rig.pressed, "");
    // A picture on a button is part of it, as a finger on the caption presses the button.
    const ObjectId caption = rig.engine.world().create("caption", rig.second);
    rig.engine.world().at(caption).size = {100, 40};
    rig.engine.world().at(caption).addComponent<Image>().raycastTarget = true;
    // The cover is still active, so btFirst stays out of reach, and pressed is still empty, so the
    // exact match below also proves a single press.
    rig.buttonOf(rig.second).setInteractable(true);
    rig.engine.frame(1.0f / 60);
    EXPECT_TRUE(pressFirstReachable(rig.engine, kTable));
    EXPECT_EQ(rig.pressed, "btSecond");
}

}  // namespace
}  // namespace ck
