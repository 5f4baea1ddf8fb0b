/*
 * Plays tweens in the reduced motion style and checks that scales, turns, jumps and shakes hold
 * still or land at once, while a plain move keeps its path. TweenRun owns an engine with a single
 * pictured object and sets the style before a test can start a tween. Time advances in frames of a
 * sixtieth of a second, so a duration turns into a frame count, and completions must come on the
 * same frame as in the full style.
 */
#include "engine/tween/calm_motion.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/runtime/engine.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/image.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// One object with a picture, its tweens under either style.
struct TweenRun {
    // The member initialisers below have already run when this body starts, so the object exists
    // and no tween has been made yet.
    explicit TweenRun(MotionStyle style) { engine.tweens().setMotionStyle(style); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    Transform& transform() { return engine.world().at(id).transform; }
    std::uint8_t alpha() { return engine.world().at(id).getComponent<Image>()->color.a; }
    float degrees() { return transform().localRotation.angleRadians() / kRadians; }

    // Must stay the first member: the initialisers of id and tweens both use it.
    Engine engine;
    // The object gets an Image because the reduced style shows a pop as a fade of the picture's
    // alpha.
    ObjectId id = [this] {
        const ObjectId made = engine.world().create("piece");
        engine.world().at(made).addComponent<Image>();
        return made;
    }();
    TweenManager& tweens = engine.tweens();
};

TEST(CalmMotionTest, APanelPoppingOpenIsAtFullSizeAtOnceAndFadesIn) {
    TweenRun run(MotionStyle::Reduced);
    // A height of zero is the closed panel; the tween is what opens it.
    run.transform().localScale = {1, 0, 1};
    bool opened = false;
    run.tweens.scaleY(run.id, 1, 0.5f).ease(Ease::OutBack).onComplete([&] { opened = true; });
    // One frame into a fade of 12 frames the alpha is about 255 / 12 = 21, while the scale is
    // already final.
    run.frames(1);
    EXPECT_FLOAT_EQ(run.transform().localScale.y, 1);
    EXPECT_LT(run.alpha(), 40);
    run.frames(5);  // half the short fade
    EXPECT_NEAR(run.alpha(), 128, 2);
    run.frames(6);
    EXPECT_EQ(run.alpha(), 255);
    EXPECT_FLOAT_EQ(run.transform().localScale.y, 1) << "no overshoot: the ease does not apply";
    // 1 + 5 + 6 + 17 = 29 frames have passed. The completion belongs to frame 30, which is 0.5 s,
    // long after the fade has ended at frame 12.
    run.frames(17);
    EXPECT_FALSE(opened) << "a frame early";
    run.frames(1);
    EXPECT_TRUE(opened);
}

TEST(CalmMotionTest, AClosingPanelFadesOutThenTakesItsEndScaleAndItsAlphaBack) {
    TweenRun run(MotionStyle::Reduced);
    bool closed = false;
    run.tweens.scale(run.id, 0.0f, 0.5f).onComplete([&] { closed = true; });
    run.frames(6);
    EXPECT_FLOAT_EQ(run.transform().localScale.x, 1) << "it does not shrink";
    EXPECT_NEAR(run.alpha(), 128, 2);
    // Frame 18 of 30: the fade is over, but the tween still runs until its full duration has
    // passed.
    run.frames(12);
    EXPECT_EQ(run.alpha(), 0);
    run.frames(12);
    EXPECT_TRUE(closed);
    EXPECT_FLOAT_EQ(run.transform().localScale.x, 0);
    // Shown again later by another pop, it must not stay invisible.
    EXPECT_EQ(run.alpha(), 255);
}

// Every kind that moves a picture about: where it stands after one frame, and that it completes on
// the very frame its full twin does.
TEST(CalmMotionTest, TurnsJumpsBouncesAndShakesStandStillAndEndOnTime) {
    struct Case {
        const char* name;
        std::function<TweenHandle(TweenManager&, ObjectId)> start;
        std::function<void(TweenRun&)> afterOneFrame;
    };
    // The spin of 1845 degrees is five turns and 45 degrees, so its check folds whole turns away
    // before comparing. The bounce runs four yoyo cycles and so ends at the scale it began with.
    const Case cases[] = {
        {"a wheel's spin lands at once",
         [](TweenManager& t, ObjectId id) { return t.rotate(id, 1800 + 45, 2.0f); },
         [](TweenRun& run) { EXPECT_NEAR(std::remainder(run.degrees() - 45, 360.0f), 0, 0.01f); }},
        {"a jump lands at once",
         [](TweenManager& t, ObjectId id) { return t.jump(id, {90, 0, 0}, 50, 3, 0.5f); },
         [](TweenRun& run) { EXPECT_FLOAT_EQ(run.transform().localPosition.x, 90); }},
        {"a shake holds still",
         [](TweenManager& t, ObjectId id) { return t.shakeRotation(id, 1.0f, 20, 50, 90); },
         [](TweenRun& run) { EXPECT_FLOAT_EQ(run.degrees(), 0); }},
        {"a bounce there and back stays",
         [](TweenManager& t, ObjectId id) { return t.scale(id, 1.2f, 0.2f).loops(4, LoopType::Yoyo); },
         [](TweenRun& run) {
             EXPECT_FLOAT_EQ(run.transform().localScale.x, 1);
             EXPECT_EQ(run.alpha(), 255) << "no fade where nothing appears";
         }},
        {"one squash of a chain holds its shape",
         [](TweenManager& t, ObjectId id) { return t.scale(id, Vec3{1.1f, 0.8f, 1}, 0.25f); },
         [](TweenRun& run) { EXPECT_FLOAT_EQ(run.transform().localScale.y, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Plays one case in a fresh engine and returns the frame of its completion, or -1 if 599
        // frames pass without one. The first-frame check applies to the reduced run only, since a
        // full tween is still on its way then.
        auto completionFrame = [&c](MotionStyle style, bool checkFirstFrame) {
            TweenRun run(style);
            bool done = false;
            c.start(run.tweens, run.id).onComplete([&] { done = true; });
            for (int frame = 1; frame < 600; ++frame) {
                run.frames(1);
                if (frame == 1 && checkFirstFrame) c.afterOneFrame(run);
                if (done) return frame;
            }
            return -1;
        };
        const int full = completionFrame(MotionStyle::Full, false);
        // Rules out -1 as well, otherwise two runs that never complete would count as equal.
        EXPECT_GT(full, 1);
        EXPECT_EQ(completionFrame(MotionStyle::Reduced, true), full);
    }
}

TEST(CalmMotionTest, EndlessBouncesStayStill) {
    TweenRun run(MotionStyle::Reduced);
    run.tweens.scale(run.id, 1.3f, 0.3f).loops(kInfiniteLoops, LoopType::Yoyo);
    // Jumps onto the spot where the object already stands, so only the arc could move it in y.
    run.tweens.jump(run.id, {0, 0, 0}, 40, 1, 0.4f).loops(kInfiniteLoops);
    // Looks at each of the 90 frames, as a swing could happen to be back at rest on a single frame
    // picked for the check.
    for (int i = 0; i < 90; ++i) {
        run.frames(1);
        ASSERT_FLOAT_EQ(run.transform().localScale.x, 1) << "frame " << i;
        ASSERT_FLOAT_EQ(run.transform().localPosition.y, 0) << "frame " << i;
    }
}

TEST(CalmMotionTest, MovesPlayInFullAndATweenKeepsTheStyleItStartedWith) {
    TweenRun run(MotionStyle::Reduced);
    run.tweens.moveX(run.id, 100, 1.0f).ease(Ease::Linear);
    run.frames(30);
    EXPECT_NEAR(run.transform().localPosition.x, 50, 0.01f) << "a piece's step keeps its path";

    TweenRun switched(MotionStyle::Full);
    switched.tweens.scale(switched.id, 2.0f, 1.0f).ease(Ease::Linear);
    switched.frames(30);
    // Switched halfway through a running scale. It has to go on growing: 45 of 60 frames on the
    // way from 1 to 2 make 1.75.
    switched.tweens.setMotionStyle(MotionStyle::Reduced);
    switched.frames(15);
    EXPECT_NEAR(switched.transform().localScale.x, 1.75f, 0.01f);
}

}  // namespace
}  // namespace ck
