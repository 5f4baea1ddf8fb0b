/*
 * Steps a whole Engine frame by frame to check when the animation system advances a player's clock
 * and which players it counts.
 */
#include "engine/anim/animation_system.hpp"

#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/runtime/engine.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;

class AnimationSystemTest : public ::testing::Test {
protected:
    AnimationSystemTest() {
        auto built = SkeletonDataBuilder{}
                         .bone("body")
                         .animation("idle", 1.0f)
                         .position("body", {{0, {0, 0}}})
                         .build();
        // The data is in place before the first frame, which wakes the player.
        player.data = std::move(built).value();
        frames(1);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }

    // Declaration order matters: world refers into engine, and the objects and player below are
    // created through world.
    Engine engine;
    World& world = engine.world();
    ObjectId visual = world.create("visual");
    ObjectId body = world.create("body", visual);
    SkeletonAnimation& player = world.at(visual).addComponent<SkeletonAnimation>();
};

// 15 frames at double speed make 0.5 s. The inactive and the disabled stretch add nothing, then 15
// frames at normal speed add 0.25 s, giving 0.75.
TEST_F(AnimationSystemTest, ClockFollowsTimeScaleAndStopsWhileInactiveOrDisabled) {
    player.setAnimation(0, "idle", true);
    player.timeScale = 2;
    frames(15);
    EXPECT_NEAR(player.trackTime(0), 0.5f, 1e-4f);
    world.at(visual).setActive(false);
    frames(15);
    player.timeScale = 1;
    world.at(visual).setActive(true);
    player.enabled = false;
    frames(15);
    EXPECT_NEAR(player.trackTime(0), 0.5f, 1e-4f);
    player.enabled = true;
    frames(15);
    EXPECT_NEAR(player.trackTime(0), 0.75f, 1e-4f);
}

// A copy counts at once, while a destroyed player is counted out after a frame has run.
TEST_F(AnimationSystemTest, PlayersJoinWhenTheyWakeAndLeaveWhenDestroyed) {
    EXPECT_EQ(engine.animations().playerCount(), 1u);
    const ObjectId copy = world.instantiate(visual);
    EXPECT_EQ(engine.animations().playerCount(), 2u);
    world.destroy(visual);
    frames(1);
    EXPECT_EQ(engine.animations().playerCount(), 1u);
    world.destroy(copy);
    frames(1);
    EXPECT_EQ(engine.animations().playerCount(), 0u);
}

}  // namespace
}  // namespace ck
