/*
 * Checks what a TweenHandle can still reach: its own tween while that runs, and nothing after it
 * has ended, even if a newer tween has taken the slot. The fixture steps an engine with two
 * objects in fixed frames, so one tween can be watched while a handle acts on another.
 */
#include "engine/tween/tween_handle.hpp"

#include <gtest/gtest.h>

#include "engine/runtime/engine.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;

class TweenHandleTest : public ::testing::Test {
protected:
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    float x(ObjectId id) { return world.at(id).transform.localPosition.x; }

    // Declared first because the references and both objects below are initialised from it.
    Engine engine;
    World& world = engine.world();
    TweenManager& tweens = engine.tweens();
    ObjectId box = world.create("box");
    ObjectId other = world.create("other");
};

TEST_F(TweenHandleTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    TweenHandle stale = tweens.moveX(box, 10, 0);
    frames(2);
    EXPECT_FALSE(stale.isActive());
    TweenHandle fresh = tweens.moveX(other, 30, 1.0f);
    stale.ease(Ease::Linear).delay(5).onComplete([] { FAIL() << "reached through a stale handle"; }).kill();
    EXPECT_TRUE(fresh.isActive());
    frames(30);
    // Out-quad at half time is 0.75, and 0.75 * 30 = 22.5. A linear ease let through would give
    // 15, and the delay would give 0.
    EXPECT_NEAR(x(other), 22.5f, 0.1f) << "still out-quad and not delayed";
    EXPECT_FALSE(TweenHandle{}.isActive());
}

TEST_F(TweenHandleTest, KillThroughTheHandleTouchesOnlyThatTween) {
    int kept = 0;
    int killed = 0;
    tweens.moveX(box, 10, 1.0f).onComplete([&] { ++kept; });
    TweenHandle h = tweens.moveY(box, 40, 1.0f).onComplete([&] { ++killed; });
    frames(6);
    h.kill(true);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(world.at(box).transform.localPosition.y, 40.0f);
    EXPECT_FALSE(h.isActive());
    EXPECT_TRUE(tweens.isTweening(box));
    // The second kill finds no tween left, so the completion must not be counted again.
    h.kill(true);
    frames(60);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(kept, 1);
}

TEST_F(TweenHandleTest, CounterOrWaitWithoutAnOwnerRunsUntilKilledThroughItsHandle) {
    int reports = 0;
    // An empty id means no owner, so the handle is the only way to stop this one early.
    TweenHandle count = tweens.counter({}, 0, 10, 1.0f, [&](int) { ++reports; });
    TweenHandle wait = tweens.wait({}, 1.0f);
    frames(3);
    count.kill();
    wait.kill();
    frames(3);
    EXPECT_EQ(reports, 3);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

}  // namespace
}  // namespace ck
