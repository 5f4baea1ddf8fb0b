/*
 * Plays small hand-made animations on a three-object hierarchy and compares the resulting
 * transforms with values worked out from the keys. Each test sets or queues animations on the
 * player, steps the engine by sixtieths of a second, then reads the bones, the current animation's
 * name or the track time. The expected numbers depend on the keys in characterSkeleton, the rest
 * pose set by the fixture and the frame length together, so a change to one of them shifts the
 * results of many cases.
 */
#include "engine/anim/skeleton_animation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>

#include "engine/runtime/engine.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;
// Multiplying turns degrees into radians; dividing turns them back.
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// Names each parameterised test after its case. GoogleTest needs these names to be unique within a
// suite and made of letters and digits.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

// Key times fall on whole frames: idle is lowest at frame 30, walk peaks at frame 12 and repeats
// every 24, push ends at frame 30 and recovery at frame 60. The bone paths must match the object
// names created by the fixture below the visual.
std::shared_ptr<const SkeletonData> characterSkeleton() {
    auto built = SkeletonDataBuilder{}
                     .bone("body")
                     .bone("arm", "body/arm")
                     .animation("idle", 1.0f)
                     .position("body", {{0, {0, 0}}, {0.5f, {0, -4}}, {1, {0, 0}}})
                     .animation("walk", 0.4f)
                     .rotation("arm", {{0, 0}, {0.2f, 30}, {0.4f, 0}})
                     .animation("push", 0.5f)
                     .scale("body", {{0, {1, 1}}, {0.5f, {2, 1}}})
                     .animation("recovery", 1.0f)
                     .position("body", {{0, {0, 0}}, {1, {0, 20}}})
                     .build();
    return std::move(built).value();
}

// The character's visual with a body (resting at y = 10, scale 0.5) and an arm under it
// (resting at 90 degrees).
class SkeletonTest : public ::testing::Test {
protected:
    // The rest pose is written before the frame that wakes the player, so the keys are measured
    // from it. With mixDuration at 0 a new animation takes full effect at once; the crossfade test
    // sets its own value.
    SkeletonTest() {
        engine.log().setEcho(false);
        world.at(body).transform.localPosition = {0, 10, 3};
        world.at(body).transform.localScale = {0.5f, 0.5f, 1};
        world.at(arm).transform.localRotation = Quat::fromAngle(90 * kRadians);
        player.data = characterSkeleton();
        player.mixDuration = 0;
        frames(1);  // wakes the player
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    float bodyY() { return world.at(body).transform.localPosition.y; }
    float armDegrees() { return world.at(arm).transform.localRotation.angleRadians() / kRadians; }

    Engine engine;
    World& world = engine.world();
    ObjectId visual = world.create("visual");
    ObjectId body = world.create("body", visual);
    ObjectId arm = world.create("arm", body);
    SkeletonAnimation& player = world.at(visual).addComponent<SkeletonAnimation>();
};

// The 77 is written after the player woke, so a player that kept restoring the rest pose would put
// back 10 and fail here.
TEST_F(SkeletonTest, NothingIsWrittenBeforeAnAnimationIsSet) {
    world.at(body).transform.localPosition.y = 77;
    frames(5);
    EXPECT_EQ(bodyY(), 77.0f);
    EXPECT_EQ(player.currentAnimation(0), "");
}

struct PoseCase {
    const char* name;
    const char* animation;
    bool loop;
    int frames;
    float bodyY;
    float armDegrees;
    float bodyScaleX;
};

// Keys add to the rest pose (body y 10, arm 90 degrees, body scale 0.5) and scale it.
constexpr PoseCase kPoseCases[] = {
    {"KeysApplyRelativeToTheRestPose", "idle", true, 15, 8.0f, 90.0f, 0.5f},
    {"LoopingWraps", "walk", true, 30, 10.0f, 105.0f, 0.5f},
    {"NonLoopingHoldsItsLastFrame", "recovery", false, 120, 30.0f, 90.0f, 0.5f},
    {"ScaleKeysMultiplyTheRestScale", "push", false, 15, 10.0f, 90.0f, 0.75f},
};

class SkeletonPose : public SkeletonTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(SkeletonPose, BonesFollowTheKeys) {
    const PoseCase& c = GetParam();
    ASSERT_TRUE(player.setAnimation(0, c.animation, c.loop));
    frames(c.frames);
    EXPECT_NEAR(bodyY(), c.bodyY, 0.01f);
    EXPECT_NEAR(armDegrees(), c.armDegrees, 0.01f);
    EXPECT_NEAR(world.at(body).transform.localScale.x, c.bodyScaleX, 1e-4f);
    EXPECT_EQ(world.at(body).transform.localPosition.z, 3.0f) << "depth is never keyed";
    // Push keys y with a factor of 1, so the rest scale must come through unchanged.
    EXPECT_EQ(world.at(body).transform.localScale.y, 0.5f);
    EXPECT_EQ(player.currentAnimation(0), c.animation);
}

INSTANTIATE_TEST_SUITE_P(Animations, SkeletonPose, ::testing::ValuesIn(kPoseCases), caseName<PoseCase>);

// The mix lasts 6 frames. The body goes from 6 to 8 halfway because idle's offset of -4 is held
// during the fade: had idle run on to 0.55 s, its offset would be -3.6 and the halfway value 8.2.
// Walk does run during the fade, reaching 7.5 degrees after 3 frames and 15 after 6.
TEST_F(SkeletonTest, ReplacingAnAnimationCrossfadesAndReleasesWhatTheNewOneDoesNotKey) {
    player.mixDuration = 0.1f;
    player.setAnimation(0, "idle", true);
    frames(30);
    EXPECT_NEAR(bodyY(), 6.0f, 0.01f);
    player.setAnimation(0, "walk", true);
    frames(3);
    EXPECT_NEAR(bodyY(), 8.0f, 0.01f) << "halfway back to rest";
    EXPECT_NEAR(armDegrees(), 90.0f + 0.5f * 7.5f, 0.1f) << "halfway into walk's 7.5 degrees";
    frames(3);
    EXPECT_NEAR(bodyY(), 10.0f, 1e-4f);
    EXPECT_NEAR(armDegrees(), 90.0f + 15.0f, 0.01f);
}

struct QueueCase {
    const char* name;
    const char* first;
    bool firstLoops;
    const char* queued;
    float delay;
    int queuedAfter;  // frames the first entry plays before the queueing call
    int startFrame;   // counted from the first entry's start
};

// Recovery lasts 60 frames and one walk cycle 24. A delay of 1.3 s is frame 78 from recovery's
// start, even though the call comes at frame 30. A delay of -0.25 s is frame 60 - 15 = 45. Queued
// at frame 30, idle waits for the end of walk's second cycle, frame 48.
constexpr QueueCase kQueueCases[] = {
    {"PositiveDelayCountsFromTheStartOfTheEntryBefore", "recovery", false, "idle", 1.3f, 30, 78},
    {"NoDelayStartsWhenTheEntryBeforeEnds", "recovery", false, "walk", 0.0f, 0, 60},
    {"NegativeDelayStartsBeforeItEnds", "recovery", false, "walk", -0.25f, 0, 45},
    {"AfterALoopingEntryItWaitsForTheCycleEnd", "walk", true, "idle", 0.0f, 0, 24},
    {"AfterALoopingEntryItWaitsForTheCurrentCycleEnd", "walk", true, "idle", 0.0f, 30, 48},
};

class SkeletonQueue : public SkeletonTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(SkeletonQueue, QueuedEntryStartsOnTime) {
    const QueueCase& c = GetParam();
    player.setAnimation(0, c.first, c.firstLoops);
    frames(c.queuedAfter);
    ASSERT_TRUE(player.addAnimation(0, c.queued, true, c.delay));
    // Stops one frame short of the start, so an entry that begins early fails as surely as one
    // that begins late.
    frames(c.startFrame - c.queuedAfter - 1);
    EXPECT_EQ(player.currentAnimation(0), c.first);
    frames(1);
    EXPECT_EQ(player.currentAnimation(0), c.queued);
    EXPECT_LT(player.trackTime(0), kFrame / 2) << "starts from its beginning";
}

INSTANTIATE_TEST_SUITE_P(Delays, SkeletonQueue, ::testing::ValuesIn(kQueueCases), caseName<QueueCase>);

// Walk starts at frame 30 and idle 30 frames after that, so each delay counts from the entry just
// before it. In the second half idle would be due at frame 78; running 120 frames shows that
// setting push removed it. Push ends at frame 30 yet stays the current animation.
TEST_F(SkeletonTest, QueuedEntriesChainAndSetAnimationDropsTheQueue) {
    player.setAnimation(0, "recovery", false);
    player.addAnimation(0, "walk", true, 0.5f);
    player.addAnimation(0, "idle", true, 0.5f);
    frames(30);
    EXPECT_EQ(player.currentAnimation(0), "walk");
    frames(30);
    EXPECT_EQ(player.currentAnimation(0), "idle") << "0.5 s after walk started";

    player.setAnimation(0, "recovery", false);
    player.addAnimation(0, "idle", true, 1.3f);
    player.setAnimation(0, "push", false);
    frames(120);
    EXPECT_EQ(player.currentAnimation(0), "push");
}

// The 30 idle frames must not count towards the delay: 0.25 s is 15 frames from the call, so the
// track is still empty after 14.
TEST_F(SkeletonTest, QueueingOnAnEmptyTrackCountsTheDelayFromTheCall) {
    frames(30);
    player.addAnimation(0, "walk", true, 0.25f);
    frames(14);
    EXPECT_EQ(player.currentAnimation(0), "");
    frames(1);
    EXPECT_EQ(player.currentAnimation(0), "walk");
}

// Valid tracks run from 0 to kTrackCount - 1, so the two bad calls sit just outside each end. The
// log is drained first so that only lines from these calls are counted.
TEST_F(SkeletonTest, UnknownNamesAndTracksWarnOnceAndChangeNothing) {
    player.setAnimation(0, "idle", true);
    (void)engine.log().drain();
    EXPECT_FALSE(player.setAnimation(0, "dance", true));
    EXPECT_FALSE(player.addAnimation(0, "dance", false, 0));
    EXPECT_FALSE(player.setAnimation(SkeletonAnimation::kTrackCount, "walk", true));
    EXPECT_FALSE(player.setAnimation(-1, "walk", true));
    frames(15);
    EXPECT_EQ(player.currentAnimation(0), "idle");
    EXPECT_NEAR(bodyY(), 8.0f, 0.01f);
    const auto lines = engine.log().drain();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("\"dance\"") != std::string::npos; }),
              1);
    EXPECT_EQ(lines.size(), 3u) << "one line for the name and one per bad track";
}

TEST_F(SkeletonTest, MissingBoneIsSkippedThenFoundOnceItExists) {
    world.destroy(arm);
    player.setAnimation(0, "walk", true);
    frames(6);
    const ObjectId newArm = world.create("arm", body);
    // Set before the next frame runs, so the player takes -40 as the rest angle when it finds the
    // new arm. Walk reaches its 30 degree key at frame 12, giving -10.
    world.at(newArm).transform.localRotation = Quat::fromAngle(-40 * kRadians);
    frames(6);
    EXPECT_NEAR(world.at(newArm).transform.localRotation.angleRadians() / kRadians, -40.0f + 30.0f, 0.01f)
        << "walk is at its 30 degree key, added to the new bone's own rest pose";
}

// The copy is taken before idle has moved the body, so both bodies rest at y 10. After 30 frames
// recovery has lifted the copy's by 10 and idle has lowered the original's by 4.
TEST_F(SkeletonTest, CopyAnimatesItsOwnBones) {
    player.setAnimation(0, "idle", true);
    const ObjectId copy = world.instantiate(visual);
    const ObjectId copyBody = world.findChild(copy, "body");
    auto* copyPlayer = world.at(copy).getComponent<SkeletonAnimation>();
    ASSERT_NE(copyPlayer, nullptr);
    copyPlayer->setAnimation(0, "recovery", false);
    frames(30);
    EXPECT_NEAR(world.at(copyBody).transform.localPosition.y, 20.0f, 0.01f);
    EXPECT_NEAR(bodyY(), 6.0f, 0.01f);
}

}  // namespace
}  // namespace ck
