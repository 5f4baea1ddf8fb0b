/*
 * Drives the tween manager frame by frame and checks the values it writes, the frame a completion
 * runs in and the order of completions. The base fixture offers an engine with two objects; three
 * table-driven suites derive from it for end values, loop types and changes made from inside a
 * callback. The tests hold the manager to a few rules: a value is written before its completion
 * runs, completions due together follow creation order, and a killed tween stays silent unless it
 * is killed with completion.
 */
#include "engine/tween/tween_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/ui/image.hpp"

namespace ck {
namespace {

// Becomes part of the GoogleTest name, so the names within one table must be unique and free of
// spaces and punctuation.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

constexpr float kFrame = 1.0f / 60;
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// The members are public because the lambdas of the dispatch table work on the fixture from
// outside the class.
class TweenTest : public ::testing::Test {
public:
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    Object& at(ObjectId id) { return world.at(id); }
    float x(ObjectId id) { return at(id).transform.localPosition.x; }
    // An angle read from a quaternion does not count whole turns, so tests of longer spins add up
    // the changes between frames.
    [[nodiscard]] float degrees(ObjectId id) {
        return at(id).transform.localRotation.angleRadians() / kRadians;
    }

    // Comes before the references and ids, whose initialisers use it.
    Engine engine;
    World& world = engine.world();
    TweenManager& tweens = engine.tweens();
    ObjectId box = world.create("box");
    ObjectId other = world.create("other");
};

TEST_F(TweenTest, LinearMoveIsHalfwayAfterHalfItsDurationAndEndsOnTime) {
    int completions = 0;
    TweenHandle h =
        tweens.move(box, {100, -50, 4}, 1.0f).ease(Ease::Linear).onComplete([&] { ++completions; });
    frames(30);
    EXPECT_NEAR(x(box), 50.0f, 0.01f);
    EXPECT_NEAR(at(box).transform.localPosition.y, -25.0f, 0.01f);
    EXPECT_TRUE(h.isActive());
    // Brings the total to 59 of 60 frames, the last one on which the tween must still be running.
    frames(29);
    EXPECT_EQ(completions, 0) << "one frame early";
    frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, WithoutAnEaseTheCurveIsOutQuad) {
    tweens.moveX(box, 100, 1.0f);
    frames(30);
    // Out-quad at one half is 1 - 0.5 * 0.5 = 0.75, where a linear curve would give 50.
    EXPECT_NEAR(x(box), 75.0f, 0.1f);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsTakenThen) {
    tweens.moveX(box, 100, 0.5f).delay(0.5f).ease(Ease::Linear);
    frames(10);
    at(box).transform.localPosition.x = 40;  // moved by someone else while the tween waits
    // 29 frames in all, one short of the 30 that the delay of 0.5 s takes.
    frames(19);
    EXPECT_EQ(x(box), 40.0f) << "nothing written during the delay";
    // Frame 45 is 15 frames into a move of 30, so x is halfway from 40 to 100. A start value taken
    // at creation would give 50.
    frames(16);
    EXPECT_NEAR(x(box), 70.0f, 0.01f) << "halfway from where the box was when the tween started";
}

TEST_F(TweenTest, ZeroDurationCompletesInTheNextUpdate) {
    int completions = 0;
    tweens.scale(box, 2.0f, 0).onComplete([&] { ++completions; });
    // Creating the tween must not complete it, even with no duration; that is left to the next
    // update.
    EXPECT_EQ(completions, 0);
    frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(at(box).transform.localScale, (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, FromAndRelativeSetTheStartAndTheChange) {
    at(box).transform.localPosition = {5, 6, 7};
    // Starts at 200 instead of the current 5, so the first frame shows 200 - 100 / 60, about
    // 198.3. The relative move below adds 10 to the current 6 and ends at 16.
    tweens.moveX(box, 100, 1.0f).from(200).ease(Ease::Linear);
    tweens.moveY(box, 10, 1.0f).relative().ease(Ease::Linear);
    frames(1);
    EXPECT_NEAR(x(box), 200.0f - 100.0f / 60, 0.01f);
    frames(59);
    EXPECT_EQ(at(box).transform.localPosition, (Vec3{100, 16, 7})) << "one-axis tweens leave the other axes";
}

// Every kind lands exactly on its end value before its completion runs.
struct EndCase {
    const char* name;
    // Starts the case's tween on a box that already has untidy values. The expectation is checked
    // twice, inside the completion and after further frames.
    std::function<TweenHandle(TweenManager&, ObjectId)> start;
    std::function<void(const Object&)> expectEnd;
};

// The rows end within 0.5 s, which is 30 frames, so the 40 frames the test runs are enough for
// each. A new row has to keep to that.
const EndCase kEndCases[] = {
    {"Move",
     [](TweenManager& t, ObjectId id) {
         // Small and large targets together, since the rounding error of an interpolation grows
         // with the size of the numbers.
         return t.move(id, {0.1f, 33333.3f, -7.3f}, 0.37f).ease(Ease::OutElastic);
     },
     [](const Object& o) {
         EXPECT_EQ(o.transform.localPosition, (Vec3{0.1f, 33333.3f, -7.3f}));
     }},
    {"ScaleY", [](TweenManager& t, ObjectId id) { return t.scaleY(id, 0.3f, 0.29f).ease(Ease::OutBack); },
     [](const Object& o) {
         // Only y changes; 1.9 and 1 are the scales the box was given before the tween started.
         EXPECT_EQ(o.transform.localScale, (Vec3{1.9f, 0.3f, 1}));
     }},
    {"Rotate",
     [](TweenManager& t, ObjectId id) { return t.rotate(id, -1440.0f, 0.31f).ease(Ease::InOutSine); },
     [](const Object& o) { EXPECT_EQ(o.transform.localRotation, Quat::fromAngle(-1440.0f * kRadians)); }},
    {"Jump",
     [](TweenManager& t, ObjectId id) {
         return t.jump(id, {30, 40, 0}, 50, 3, 0.5f);
     },
     [](const Object& o) {
         EXPECT_EQ(o.transform.localPosition, (Vec3{30, 40, 0}));
     }},
    {"Fade", [](TweenManager& t, ObjectId id) { return t.fade(id, 0.0f, 0.23f); },
     [](const Object& o) { EXPECT_EQ(o.getComponent<Image>()->color.a, 0); }},
    {"Fill", [](TweenManager& t, ObjectId id) { return t.fillAmount(id, 0.4f, 0.23f).ease(Ease::OutBounce); },
     [](const Object& o) { EXPECT_EQ(o.getComponent<Image>()->fillAmount, 0.4f); }},
    {"IncrementalLoops",
     [](TweenManager& t, ObjectId id) {
         // Each cycle adds another 0.7 to the 13.7 the box starts at, so three of them end at
         // 15.8. Sums of floats are compared with a tolerance here, unlike in the other rows.
         return t.moveX(id, 0.7f, 0.1f).relative().loops(3, LoopType::Incremental);
     },
     [](const Object& o) { EXPECT_NEAR(o.transform.localPosition.x, 13.7f + 2.1f, 1e-5f); }},
};

class TweenEndValue : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEndValue, LandsExactlyOnTheEndValueThenCallsBack) {
    // Fade and fill need an Image to write to. The other kinds ignore it.
    at(box).addComponent<Image>().fillAmount = 0.9f;
    // Untidy starting values: a naive a + (b - a) * p misses the end by a rounding error.
    at(box).transform = {{13.7f, -0.3f, 2.9f}, {1.9f, 0.7f, 1}, Quat::fromAngle(0.7f)};
    bool called = false;
    // Checking inside the callback proves that the end value was written first; the repeat after
    // the loop proves that no later frame disturbs it.
    GetParam().start(tweens, box).onComplete([&] {
        called = true;
        GetParam().expectEnd(at(box));
    });
    frames(40);
    EXPECT_TRUE(called);
    GetParam().expectEnd(at(box));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenEndValue, ::testing::ValuesIn(kEndCases), caseName<EndCase>);

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    // 36 frames are one cycle of 30 and 6 more, a fifth of the second. Restart is at 2 again, yoyo
    // is on its way back at 8, and incremental has 10 + 2 = 12.
    float atCycleTwoFifth;  // x at 0.6 s: a fifth into the second cycle
    float atEnd;
};

// moveX from 0 to 10 in 0.5 s cycles, linear.
constexpr LoopCase kLoopCases[] = {
    {"Restart", LoopType::Restart, 3, 2.0f, 10.0f},
    {"YoyoOdd", LoopType::Yoyo, 3, 8.0f, 10.0f},
    {"YoyoEven", LoopType::Yoyo, 2, 8.0f, 0.0f},
    {"Incremental", LoopType::Incremental, 3, 12.0f, 30.0f},
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, CyclesRunAsTheirTypeAndCompleteOnceAfterTheLast) {
    const LoopCase& c = GetParam();
    int completions = 0;
    tweens.moveX(box, 10, 0.5f).ease(Ease::Linear).loops(c.loops, c.type).onComplete([&] { ++completions; });
    frames(36);
    EXPECT_NEAR(x(box), c.atCycleTwoFifth, 0.01f);
    // Together with the 36 frames above this makes 30 * loops - 1, one frame before the end: 53
    // more frames for three loops, 23 for two.
    frames(30 * c.loops - 37);
    EXPECT_EQ(completions, 0);
    frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(x(box), c.atEnd);
    frames(60);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Types, TweenLoops, ::testing::ValuesIn(kLoopCases), caseName<LoopCase>);

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int completions = 0;
    TweenHandle h =
        tweens.moveX(box, 10, 0.25f).loops(kInfiniteLoops, LoopType::Yoyo).onComplete([&] { ++completions; });
    // Ten seconds, or 40 cycles of a quarter second.
    frames(600);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(h.isActive());
    EXPECT_GE(x(box), 0.0f);
    EXPECT_LE(x(box), 10.0f);
}

TEST_F(TweenTest, CompletionsOfOneFrameRunInCreationOrderEvenInReusedSlots) {
    std::vector<std::string> order;
    // Made first only to hold a slot that a later tween can take over.
    TweenHandle first = tweens.wait(box, 5.0f);
    tweens.moveX(other, 1, 0.5f).onComplete([&] { order.push_back("second"); });
    first.kill();
    frames(1);  // frees the first tween's slot
    const ObjectId third = world.create("third");
    // One frame has already passed, so one frame less of duration makes this due on frame 30
    // together with "second". If completions followed slot order, a tween in the freed slot would
    // come before it.
    tweens.scale(third, 2.0f, 0.5f - kFrame).onComplete([&] { order.push_back("third"); });
    tweens.wait({}, 0.5f - kFrame).onComplete([&] { order.push_back("fourth"); });
    frames(29);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "third", "fourth"}));
}

TEST_F(TweenTest, PauseFreezesOnlyThatTargetAndPlayResumesWhereItStopped) {
    int boxDone = 0;
    int otherDone = 0;
    TweenHandle h = tweens.moveX(box, 60, 1.0f).ease(Ease::Linear).onComplete([&] { ++boxDone; });
    tweens.moveX(other, 60, 1.0f).ease(Ease::Linear).onComplete([&] { ++otherDone; });
    frames(30);
    tweens.pause(box);
    EXPECT_FALSE(h.isPlaying());
    // Long enough for the other tween to finish while the paused one stays at 30.
    frames(60);
    EXPECT_NEAR(x(box), 30.0f, 0.01f);
    EXPECT_TRUE(tweens.isTweening(box)) << "a paused tween still counts";
    EXPECT_EQ(otherDone, 1);
    tweens.play(box);
    EXPECT_TRUE(h.isPlaying());
    // Half of the 60 frames were played before the pause, so the tween needs exactly 30 more, and
    // 29 must not complete it.
    frames(29);
    EXPECT_EQ(boxDone, 0);
    frames(1);
    EXPECT_EQ(boxDone, 1);
    EXPECT_EQ(x(box), 60.0f);
}

TEST_F(TweenTest, KillByTargetStopsWithoutCallingBack) {
    int completions = 0;
    tweens.moveX(box, 60, 1.0f).onComplete([&] { ++completions; });
    tweens.fade(box, 0, 1.0f).onComplete([&] { ++completions; });
    tweens.moveX(other, 60, 1.0f);
    frames(10);
    // Whatever x had reached is kept, as a plain kill neither finishes the move nor takes it back.
    const float stoppedAt = x(box);
    tweens.kill(box);
    EXPECT_FALSE(tweens.isTweening(box));
    EXPECT_EQ(tweens.activeCount(), 1u);
    frames(70);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(x(box), stoppedAt);
    EXPECT_EQ(x(other), 60.0f);
}

TEST_F(TweenTest, KillWithCompleteLandsOnTheEndAndCallsBackInCreationOrder) {
    std::vector<std::string> order;
    at(box).transform.localPosition.y = 3;
    tweens.moveX(box, 60, 1.0f).loops(3, LoopType::Incremental).onComplete([&] { order.push_back("move"); });
    // Still waiting when it is killed. Completing it must put y on 9 although it never began to
    // move.
    tweens.moveY(box, 9, 1.0f).delay(5.0f).onComplete([&] { order.push_back("delayed"); });
    // Reports during normal frames too, which is why the log is cleared before the kill.
    tweens.counter(box, 0, 7, 1.0f, [&](int v) { order.push_back("count " + std::to_string(v)); });
    frames(10);
    order.clear();
    tweens.kill(box, true);
    EXPECT_EQ(order, (std::vector<std::string>{"move", "delayed", "count 7"}));
    // Three incremental cycles of 60 each add up to 180, although only 10 frames were played.
    EXPECT_EQ(at(box).transform.localPosition, (Vec3{180, 9, 0}))
        << "x after every cycle; y from where it stood";
    // Longer than the 360 frames that the delayed tween would have taken with its 5 s delay and 1
    // s move.
    frames(400);
    EXPECT_EQ(order.size(), 3u) << "nothing runs twice";
}

TEST_F(TweenTest, TweenOnADestroyedTargetIsKilledSilentlyAndNeverWrites) {
    const ObjectId child = world.create("child", box);
    int completions = 0;
    // With no duration it would write and complete in the very next update, so its silence is due
    // to the destroyed target.
    tweens.moveX(child, 50, 0).onComplete([&] { ++completions; });
    tweens.fade(box, 0, 0).onComplete([&] { ++completions; });
    // Set to a value the child never has: -1 afterwards would mean the counter did not run, and 50
    // that the dead tween wrote.
    float seen = -1;
    // Runs after the child's tween in the same update, while the child is still readable.
    tweens.counter(other, 0, 1, 0, [&](int) { seen = x(child); });
    // Destroying the parent takes the child along, so the tweens on both have to go.
    world.destroy(box);
    frames(1);
    EXPECT_EQ(seen, 0.0f) << "the dying child was not written";
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_FALSE(tweens.moveX(box, 1, 1).isActive()) << "a tween on a gone object is never made";
}

TEST_F(TweenTest, PausedTweenGoesWithItsDestroyedTarget) {
    int completions = 0;
    tweens.moveX(box, 60, 1.0f).onComplete([&] { ++completions; });
    // A paused tween does not advance, so its removal cannot depend on it being due.
    tweens.pause(box);
    world.destroy(box);
    frames(1);
    EXPECT_FALSE(tweens.isTweening(box));
    EXPECT_EQ(tweens.activeCount(), 0u);
    // Resuming a target that is gone must not bring its tween back.
    tweens.play(box);
    frames(90);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, RotateBeyond360TurnsThatFarAndKeepsTheQuaternionConvention) {
    tweens.rotate(box, 1800, 1.0f).relative().ease(Ease::Linear);
    tweens.rotate(other, -360, 0.5f).ease(Ease::Linear);
    float turnedBox = 0;
    float turnedOther = 0;
    float lastBox = degrees(box);
    float lastOther = degrees(other);
    for (int i = 0; i < 70; ++i) {
        frames(1);
        // Sum the per-frame change of the drawn angle, each folded into (-180, 180].
        const auto fold = [](float d) { return std::remainder(d, 360.0f); };
        // The box turns 1800 / 60 = 30 degrees per frame and the other -360 / 30 = -12. Both are
        // far below 180, so folding cannot mistake the direction.
        turnedBox += fold(degrees(box) - lastBox);
        turnedOther += fold(degrees(other) - lastOther);
        lastBox = degrees(box);
        lastOther = degrees(other);
        // The 15th frame: 15 * 30 = 450 degrees, a turn and a quarter.
        if (i == 14) {
            EXPECT_NEAR(turnedBox, 450.0f, 0.5f);
            const Quat expected = Quat::fromAngle(450.0f * kRadians);
            // Compares the components and not the drawn angle, because a quaternion and its
            // negative show the same rotation and would hide a flipped sign.
            EXPECT_NEAR(at(box).transform.localRotation.z, expected.z, 1e-3f);
            EXPECT_NEAR(at(box).transform.localRotation.w, expected.w, 1e-3f);
        }
    }
    EXPECT_NEAR(turnedBox, 1800.0f, 0.5f) << "five turns";
    EXPECT_NEAR(turnedOther, -360.0f, 0.5f) << "one turn backwards";
    EXPECT_EQ(at(box).transform.localRotation, Quat::fromAngle(1800.0f * kRadians));
}

TEST_F(TweenTest, CounterReportsWholeNumbersAndEndsExactlyOnItsTarget) {
    std::vector<int> reported;
    bool completed = false;
    tweens.counter(box, 100, 170, 1.0f, [&](int value) { reported.push_back(value); }).onComplete([&] {
        completed = true;
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back(), 170) << "the last report comes before the completion";
    });
    frames(30);
    // One report per frame, whether or not the whole number has changed.
    ASSERT_EQ(reported.size(), 30u);
    // 100 + 0.75 * 70 = 152.5; the tolerance of 1 leaves room for turning that into a whole
    // number.
    EXPECT_NEAR(reported.back(), 100 + 0.75 * 70, 1.0) << "out-quad by default";
    frames(30);
    EXPECT_TRUE(completed);
    EXPECT_EQ(reported.size(), 60u);
    // Neighbours may be equal, since the curve slows down so much at the end that several frames
    // share a number.
    for (std::size_t i = 1; i < reported.size(); ++i) EXPECT_LE(reported[i - 1], reported[i]);
}

TEST_F(TweenTest, FadeAndFillWorkOnTheImageAndTimeOutWithoutOne) {
    Image& image = at(box).addComponent<Image>();
    tweens.fade(box, 0.0f, 1.0f).ease(Ease::Linear);
    tweens.fillAmount(box, 0.0f, 1.0f).from(0.5f).ease(Ease::Linear);
    bool bareDone = false;
    // This object has no Image. The fade has nothing to write, but it must still complete on time
    // so that whatever waits for it goes on.
    tweens.fade(other, 0.0f, 0.5f).onComplete([&] { bareDone = true; });
    frames(30);
    // Half of 255 is 127.5, which may be stored as 127 or 128.
    EXPECT_NEAR(image.color.a, 128, 1);
    EXPECT_NEAR(image.fillAmount, 0.25f, 0.01f);
    EXPECT_TRUE(bareDone);
}

TEST_F(TweenTest, JumpArcsAboveTheStraightPathAndTouchesDownBetweenJumps) {
    float highestLift = 0;
    // Three jumps in 30 frames take 10 each. The box is back on the ground at frame 10, and frame
    // 5 falls on the top of the first arc, so the full height of 50 is seen.
    tweens.jump(box, {90, 0, 0}, 50, 3, 0.5f).ease(Ease::Linear);
    for (int i = 1; i <= 30; ++i) {
        frames(1);
        highestLift = std::max(highestLift, -at(box).transform.localPosition.y);
        if (i == 10) {
            EXPECT_NEAR(at(box).transform.localPosition.y, 0.0f, 0.5f) << "landing after the first jump";
        }
    }
    EXPECT_NEAR(highestLift, 50.0f, 1.0f) << "up the screen is -y";
}

TEST_F(TweenTest, ShakeSwingsAroundTheStartAndEndsOnItsExactQuaternion) {
    // Equal z and w mean a turn of 90 degrees, the centre the swing is measured from. Comparing
    // with this unnormalised value at the end shows that the stored start is put back and not
    // rebuilt from an angle.
    const Quat facing{0, 0, 1, 1};  // as stored by a facing change: not normalised
    at(box).transform.localRotation = facing;
    tweens.shakeRotation(box, 1.0f, 20, 50, 90);
    float widest = 0;
    // Stops one frame before the end, so only the swinging part is measured.
    for (int i = 0; i < 59; ++i) {
        frames(1);
        widest = std::max(widest, std::abs(degrees(box) - 90.0f));
    }
    // Without a lower limit a shake that does not move at all would pass. The upper one is the
    // strength of 20 plus a little rounding.
    EXPECT_GT(widest, 5.0f);
    EXPECT_LE(widest, 20.01f);
    frames(1);
    EXPECT_EQ(at(box).transform.localRotation, facing);
}

TEST_F(TweenTest, ShakesRepeatWithTheSameSeedAndDifferWithAnother) {
    // Each call has its own engine, so two runs share nothing but the seed.
    const auto trace = [](std::uint64_t seed) {
        Engine run(seed);
        const ObjectId id = run.world().create("gift");
        run.tweens().shakeRotation(id, 0.5f, 10, 20, 180);
        std::vector<float> angles;
        for (int i = 0; i < 30; ++i) {
            run.frame(kFrame);
            angles.push_back(run.world().at(id).transform.localRotation.z);
        }
        return angles;
    };
    EXPECT_EQ(trace(7), trace(7));
    EXPECT_NE(trace(7), trace(8));
}

// Callbacks that change the tween list while completions are being dispatched. Tweens a (on
// box) and b (on other) are made in that order and both complete in frame 30; a's completion
// does the case's action between logging "a" and "/a". At frame 40 the other target is resumed.
class TweenDispatch;

struct DispatchCase {
    const char* name;
    // A plain function pointer, so the table's lambdas cannot capture anything and get the running
    // fixture as an argument.
    void (*action)(TweenDispatch&);
    // The whole log in order, each entry being the frame number and the name stamped on it.
    std::vector<std::string> expected;
};

class TweenDispatch : public TweenTest, public ::testing::WithParamInterface<DispatchCase> {
public:
    void stamp(const std::string& what) {
        log.push_back(std::to_string(engine.time().frameCount) + " " + what);
    }
    // The returned function keeps its own copy of the text, since it runs long after the caller's
    // string is gone. It also holds the fixture, which outlives the engine's tweens.
    std::function<void()> stamper(std::string what) {
        return [this, what] { stamp(what); };
    }
    std::vector<std::string> log;
};

// A tween made inside a completion waits for the next update, even with no duration: "a2" comes at
// 31, not 30. Killing the tween whose completion is running changes nothing, with or without
// completion, so "a" is never logged twice. Completing the other one runs its callback on the
// spot, which puts "30 b" between "30 a" and "30 /a".
const DispatchCase kDispatchCases[] = {
    {"Nothing", [](TweenDispatch&) {}, {"30 a", "30 /a", "30 b"}},
    {"KillsTheOtherDueThisFrame", [](TweenDispatch& f) { f.tweens.kill(f.other); }, {"30 a", "30 /a"}},
    {"KillsItself", [](TweenDispatch& f) { f.tweens.kill(f.box); }, {"30 a", "30 /a", "30 b"}},
    {"KillsItselfWithComplete",
     [](TweenDispatch& f) { f.tweens.kill(f.box, true); },
     {"30 a", "30 /a", "30 b"}},
    {"CompletesTheOtherAtOnce",
     [](TweenDispatch& f) { f.tweens.kill(f.other, true); },
     {"30 a", "30 b", "30 /a"}},
    {"StartsOneOnTheSameTarget",
     [](TweenDispatch& f) { f.tweens.moveX(f.box, 5, 0).onComplete(f.stamper("a2")); },
     {"30 a", "30 /a", "30 b", "31 a2"}},
    {"StartsOneAndKillsItAtOnce",
     [](TweenDispatch& f) { f.tweens.moveX(f.box, 5, 0).onComplete(f.stamper("a2")).kill(); },
     {"30 a", "30 /a", "30 b"}},
    {"KillsTheOtherAndRestartsIt",
     [](TweenDispatch& f) {
         // The kill reaches only the tweens that exist now, so the wait made on the same target
         // right after it survives and completes a frame later.
         f.tweens.kill(f.other);
         f.tweens.wait(f.other, 0).onComplete(f.stamper("b2"));
     },
     {"30 a", "30 /a", "31 b2"}},
    {"PausesTheOther", [](TweenDispatch& f) { f.tweens.pause(f.other); }, {"30 a", "30 /a", "41 b"}},
    {"DestroysTheOther", [](TweenDispatch& f) { f.world.destroy(f.other); }, {"30 a", "30 /a"}},
    {"DestroysItsOwnTarget", [](TweenDispatch& f) { f.world.destroy(f.box); }, {"30 a", "30 /a", "30 b"}},
    {"KillsEverything", [](TweenDispatch& f) { f.tweens.killAll(); }, {"30 a", "30 /a"}},
};

TEST_P(TweenDispatch, ChangesDuringCompletionsAreHandledInOrder) {
    tweens.moveX(box, 10, 0.5f).onComplete([this] {
        stamp("a");
        GetParam().action(*this);
        stamp("/a");
    });
    // Made second and due on the same frame, so it is still pending while a's completion runs the
    // action.
    tweens.moveX(other, 10, 0.5f).onComplete(stamper("b"));
    frames(40);
    // Matters to the case that paused this target: the tween was already due at frame 30, so it
    // completes on the first frame after resuming, frame 41.
    tweens.play(other);
    frames(1);
    EXPECT_EQ(log, GetParam().expected);
    // Whatever the action did, no tween may be left behind in the manager.
    EXPECT_EQ(tweens.activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenDispatch, ::testing::ValuesIn(kDispatchCases), caseName<DispatchCase>);

}  // namespace
}  // namespace ck
