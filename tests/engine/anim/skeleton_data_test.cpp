/*
 * Checks the builder that turns chained calls into skeleton data, and the sampling of single key
 * timelines. The builder tests start from the same two bones, add animations and keys, and look at
 * either the finished data or the error text from build. The sampling tests need no skeleton: they
 * pass key lists straight to sampleKeys and compare the value at a given time.
 */
#include "engine/anim/skeleton_data.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ck {
namespace {

template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

// Both bones exist already, so a bad case can add its one mistake without tripping over a missing
// bone.
SkeletonDataBuilder twoBones() {
    return std::move(SkeletonDataBuilder{}.bone("body").bone("arm", "body/#0"));
}

// Keys belong to the animation named last before them, and animations are numbered in the order
// added. Channels gather over all animations: the body has position keys in idle and scale keys in
// walk, so it carries both flags, while the arm has rotation only.
TEST(SkeletonData, BuildsBonesAnimationsAndTheChannelsEachBoneNeeds) {
    auto built = twoBones()
                     .animation("idle", 1.0f)
                     .position("body", {{0, {0, 0}}, {1, {0, -4}}})
                     .animation("walk", 0.5f)
                     .rotation("arm", {{0, 0}, {0.5f, 30}})
                     .scale("body", {{0, {1, 1}}})
                     .build();
    ASSERT_TRUE(built.ok()) << built.error();
    const SkeletonData& data = *built.value();
    ASSERT_EQ(data.bones().size(), 2u);
    EXPECT_EQ(data.bones()[1].path, "body/#0");
    EXPECT_EQ(data.bones()[0].path, "body") << "a bone's path defaults to its name";
    EXPECT_EQ(data.findAnimation("walk"), 1);
    EXPECT_EQ(data.findAnimation("run"), -1);
    EXPECT_EQ(data.channels(0), kChannelPosition | kChannelScale);
    EXPECT_EQ(data.channels(1), kChannelRotation);
}

// Here write makes one mistake on the two-bone builder, and message is a part of the error text,
// not the whole of it.
struct BadCase {
    const char* name;
    std::function<void(SkeletonDataBuilder&)> write;
    const char* message;
};

const BadCase kBadCases[] = {
    {"UnknownBone",
     [](auto& b) {
         b.animation("idle", 1).rotation("leg", {{0, 1}});
     },
     "unknown bone \"leg\""},
    {"BoneTwice", [](auto& b) { b.bone("arm"); }, "bone \"arm\" is given twice"},
    {"AnimationTwice", [](auto& b) { b.animation("idle", 1).animation("idle", 2); },
     "animation \"idle\" is given twice"},
    {"ZeroDuration", [](auto& b) { b.animation("idle", 0); }, "positive duration"},
    {"KeysBeforeAnAnimation",
     [](auto& b) {
         b.rotation("arm", {{0, 1}});
     },
     "before any animation"},
    {"KeysOutOfOrder",
     [](auto& b) {
         b.animation("idle", 1).rotation("arm", {{0.5f, 1}, {0.2f, 2}});
     },
     "not in rising time order"},
    {"KeysAtTheSameTime",
     [](auto& b) {
         b.animation("idle", 1).position("arm", {{0.5f, {}}, {0.5f, {}}});
     },
     "not in rising time order"},
    {"KeyPastTheEnd",
     [](auto& b) {
         b.animation("idle", 1).scale("arm", {{0, {1, 1}}, {1.5f, {2, 2}}});
     },
     "leave the animation's time"},
    {"NoKeys", [](auto& b) { b.animation("idle", 1).rotation("arm", {}); }, "are empty"},
    {"ChannelTwice",
     [](auto& b) {
         b.animation("idle", 1).rotation("arm", {{0, 1}}).rotation("arm", {{0, 2}});
     },
     "given twice"},
};

class SkeletonDataBuild : public ::testing::TestWithParam<BadCase> {};

// The calls on the builder go on after a mistake, and build is where it comes out. The mistake
// made first must be the one reported, even though a complete animation follows it.
TEST_P(SkeletonDataBuild, ReportsTheFirstMistake) {
    SkeletonDataBuilder builder = twoBones();
    GetParam().write(builder);
    // A later, valid animation does not hide the mistake.
    builder.animation("later", 1).rotation("body", {{0, 0}});
    auto built = builder.build();
    ASSERT_FALSE(built.ok());
    EXPECT_NE(built.error().find(GetParam().message), std::string::npos) << built.error();
}

INSTANTIATE_TEST_SUITE_P(Mistakes, SkeletonDataBuild, ::testing::ValuesIn(kBadCases), caseName<BadCase>);

// At 0.25 s the value is a quarter of the way from 10 to 30, so 15. Times outside the keys take
// the nearest end: 10 before the first key, 0 after the last.
struct SampleCase {
    const char* name;
    float time;
    float expected;
};

// Keys: 10 at 0 s, 30 at 1 s, 50 held (stepped) from 2 s, 0 at 3 s.
constexpr SampleCase kSampleCases[] = {
    {"BeforeTheFirstKey", -1.0f, 10.0f}, {"OnAKey", 1.0f, 30.0f},
    {"BetweenLinearKeys", 0.25f, 15.0f}, {"AfterASteppedKey", 2.9f, 50.0f},
    {"OnTheKeyAfterAStep", 3.0f, 0.0f},  {"PastTheLastKey", 7.0f, 0.0f},
};

class SkeletonDataSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SkeletonDataSample, InterpolatesOrHoldsBetweenKeys) {
    // The curve on a key governs the stretch after it: the stepped key at 2 s holds 50 up to, but
    // not including, 3 s.
    const std::vector<AngleKey> angles{{0, 10}, {1, 30}, {2, 50, KeyCurve::Stepped}, {3, 0}};
    EXPECT_NEAR(sampleKeys(angles, GetParam().time), GetParam().expected, 1e-4f);
    std::vector<Vec2Key> points;
    // The same keys as points, with y the negative of x, so a mix-up of the two components would
    // show.
    for (const AngleKey& key : angles) points.push_back({key.time, {key.degrees, -key.degrees}, key.curve});
    const Vec2 at = sampleKeys(points, GetParam().time, {});
    EXPECT_NEAR(at.x, GetParam().expected, 1e-4f);
    EXPECT_NEAR(at.y, -GetParam().expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Times, SkeletonDataSample, ::testing::ValuesIn(kSampleCases), caseName<SampleCase>);

// The caller supplies the neutral point, here {1, 1}, which leaves a scale unchanged; angles have
// no such argument and read 0.
TEST(SkeletonData, EmptyTimelineReadsTheNeutralValue) {
    EXPECT_EQ(sampleKeys(std::vector<Vec2Key>{}, 0.5f, {1, 1}), (Vec2{1, 1}));
    EXPECT_EQ(sampleKeys(std::vector<AngleKey>{}, 0.5f), 0.0f);
}

}  // namespace
}  // namespace ck
