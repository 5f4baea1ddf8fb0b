/*
 * Checks how the engine answers the question of when it must draw again: at once, after some
 * seconds, or not until something new happens. The table test gives each row a fresh engine, sets
 * up one situation, runs a frame of zero length and reads the demand. The other two tests follow
 * one engine through several frames, to see the demand drop once a key is released or an animation
 * has ended. The demand reflects both what the last frame left behind and input pushed since.
 */
#include "engine/runtime/engine.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace ck {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

// A minimal component for scheduled calls and routines to belong to. It draws nothing, so a row
// that uses it measures the scheduler alone.
class Bell : public ComponentOf<Bell> {
public:
    bool call(std::string_view method, std::string_view) override { return method == "Ring"; }
};

// The Image makes the object visible, so a tween that changes it needs a frame at once. With
// bare() the same kind of tween matters only when it ends.
ObjectId picture(Engine& engine, ObjectId parent = {}) {
    const ObjectId id = engine.world().create("picture", parent);
    engine.world().at(id).addComponent<Image>();
    return id;
}

ObjectId bare(Engine& engine) {
    return engine.world().create("bare");
}

// A loop that waits while nothing changes asks the engine when the next frame is due; a wrong
// "not yet" freezes something on screen, a wrong "now" costs a frame for nothing.
TEST(EngineFrameDemandTest, SaysWhenTheNextFrameIsDue) {
    struct Case {
        const char* what;
        std::function<void(Engine&)> setUp;
        bool now;
        double wait;  // when not now
    };
    const Case cases[] = {
        {"nothing at all", [](Engine&) {}, false, kNever},
        {"a tween moves a picture", [](Engine& e) { e.tweens().move(picture(e), {5, 0, 0}, 1); }, true, 0},
        {"a tween moves the parent of a text",
         [](Engine& e) {
             // The tween acts on a parent that draws nothing itself; only its child has a Text.
             // The answer is still "now", because scaling the parent changes how the child looks.
             const ObjectId parent = bare(e);
             e.world().at(e.world().create("label", parent)).addComponent<Text>().text = "7";
             e.tweens().scale(parent, 2, 1);
         },
         true, 0},
        {"a tween of an object that draws nothing is a timer",
         [](Engine& e) { e.tweens().moveX(bare(e), 0, 2); }, false, 2},
        {"a delayed tween waits for its delay",
         [](Engine& e) { e.tweens().fade(picture(e), 0, 1).delay(0.5f); }, false, 0.5},
        {"a paused tween waits for nothing",
         [](Engine& e) {
             const ObjectId p = picture(e);
             e.tweens().move(p, {5, 0, 0}, 1);
             e.tweens().pause(p);
         },
         false, kNever},
        {"a wait is a timer", [](Engine& e) { e.tweens().wait(picture(e), 0.7f); }, false, 0.7},
        {"a counter may write a text anywhere",
         [](Engine& e) { e.tweens().counter({}, 0, 10, 1, [](int) {}); }, true, 0},
        {"a delayed call is a timer",
         [](Engine& e) { e.scheduler().invoke(e.world().at(bare(e)).addComponent<Bell>(), "Ring", 1.5f); },
         false, 1.5},
        {"the soonest timer counts",
         [](Engine& e) {
             // Two timers run side by side, 1.5 s in the scheduler and 0.25 s in the tweens, so
             // the demand has to take the smaller across both systems.
             e.scheduler().invoke(e.world().at(bare(e)).addComponent<Bell>(), "Ring", 1.5f);
             e.tweens().wait(bare(e), 0.25f);
         },
         false, 0.25},
        {"a routine runs every frame",
         [](Engine& e) { e.scheduler().startRoutine(e.world().at(bare(e)).addComponent<Bell>(), [] { return true; }); },
         true, 0},
        {"a key held repeats", [](Engine& e) { e.pushInput(KeyEvent{40, true, false}); }, true, 0},
    };
    for (const Case& c : cases) {
        Engine engine;
        c.setUp(engine);
        // A frame of zero length runs the engine once without using up any delay, so a wait of 0.7
        // s is still expected to be 0.7 s afterwards.
        engine.frame(0);
        const Engine::FrameDemand demand = engine.frameDemand();
        EXPECT_EQ(demand.now, c.now) << c.what;
        if (c.now) continue;
        // Infinity needs its own check: the difference of two infinities is not a number, so
        // EXPECT_NEAR would fail even when both sides agree.
        if (std::isinf(c.wait)) {
            EXPECT_TRUE(std::isinf(demand.wait)) << c.what << ": " << demand.wait;
        } else {
            EXPECT_NEAR(demand.wait, c.wait, 1e-4) << c.what;
        }
    }
}

TEST(EngineFrameDemandTest, InputWaitingForTheNextFrameIsDueAtOnce) {
    Engine engine;
    engine.frame(0);
    engine.pushInput(KeyEvent{40, true, false});
    EXPECT_TRUE(engine.frameDemand().now);
    engine.frame(0);
    // The release takes effect in the frame that follows, so the demand is read after that frame.
    engine.pushInput(KeyEvent{40, false, false});
    engine.frame(0);
    EXPECT_FALSE(engine.frameDemand().now) << "released";
}

TEST(EngineFrameDemandTest, AFinishedSkeletalAnimationHoldsStill) {
    Engine engine;
    const ObjectId keeper = engine.world().create("keeper");
    engine.world().create("arm", keeper);
    auto& player = engine.world().at(keeper).addComponent<SkeletonAnimation>();
    SkeletonDataBuilder builder;
    // The animation lasts 0.5 s, and its bone has the same name as the child object created above.
    builder.bone("arm").animation("wave", 0.5f).rotation("arm", {{0, 0}, {0.5f, 30}});
    auto data = builder.build();
    ASSERT_TRUE(data.ok()) << data.error();
    player.data = std::move(data).value();
    engine.frame(0);
    struct Step {
        const char* what;
        bool loop;
        float play;  // seconds of frames after setting the animation
        bool now;
    };
    // Against a length of 0.5 s, 0.2 s stops midway, 0.6 s runs past the end, and 5 s covers ten
    // rounds of the loop. The same player serves all three steps, so setAnimation must also start
    // it again after it has finished.
    for (const Step s : {Step{"playing", false, 0.2f, true}, Step{"at its end", false, 0.6f, false},
                         Step{"looping", true, 5.0f, true}}) {
        ASSERT_TRUE(player.setAnimation(0, "wave", s.loop));
        for (float t = 0; t < s.play; t += 0.1f) engine.frame(0.1f);
        EXPECT_EQ(engine.frameDemand().now, s.now) << s.what;
    }
}

}  // namespace
}  // namespace ck
