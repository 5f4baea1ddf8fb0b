// The saved-data service's gift timer and the Back key's rules that hold in any scene. The
// Back key's actions on the real panels are walked through in tests/scenes/back_key_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/engine.hpp"
#include "engine/ui/input_event.hpp"
#include "game/progress/game_data.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;
// At 60 frames per second, 180 seconds are 10800 frames. The tests add or subtract a few frames
// from this to land just short of a period's end or just past it.
constexpr int kFramesPerPeriod = 180 * 60;
using State = GameData::BackAndroid;

// A scene with the saved-data service, its gift template, and (unless told) the gift's place.
struct GiftScene {
    // The scene builder keeps this pointer, so a GiftScene has to stay where it was constructed.
    // The place is known only once the build step has run, which is why giftTrans is filled in
    // after the load and the first frame. Without a gift place it receives a default id.
    explicit GiftScene(bool withGiftPlace = true) {
        engine.scenes().registerScene(
            0, {"gift", [this, withGiftPlace](SceneBuild& build) {
                    build.step([this, withGiftPlace] {
                        World& world = engine.world();
                        auto& service = world.at(world.create("GameData")).addComponent<GameData>();
                        service.gift = world.createTemplate("giftbox");
                        if (withGiftPlace) place = world.create("GiftTrans");
                    });
                }});
        engine.scenes().loadNow(0);
        engine.frame(kFrame);
        data().giftTrans = place;
        data().set(data().title, 0);  // the stage grid is showing
    }

    // Instance is dereferenced unchecked, so this works only once the scene is built and while the
    // service lives.
    GameData& data() { return *GameData::Instance; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    [[nodiscard]] ObjectId gift() { return engine.world().find("giftbox(Clone)"); }
    // The press is handled in the one frame run here. The release is pushed afterwards and waits
    // in the queue until the caller runs another frame.
    void pressBack() {
        engine.pushInput(KeyEvent{key::kBack, true});
        engine.frame(kFrame);
        engine.pushInput(KeyEvent{key::kBack, false});
    }

    Engine engine;
    ObjectId place;
};

TEST(GiftTimerTest, AGiftShowsOnlyOnceMoreThan180SecondsHavePassed) {
    GiftScene run;
    const double start = run.data().timeGift;
    // The period began when the service started, one frame before the scene's first frame here.
    run.frames(kFramesPerPeriod - 2);
    // The constructor's frame and these 10798 make 10799. The two run next bring the total to
    // 10801, past the 10800 of a full period.
    EXPECT_FALSE(run.gift()) << "not at 180 s or before";
    EXPECT_DOUBLE_EQ(run.data().timeGift, start);
    run.frames(2);
    const ObjectId gift = run.gift();
    ASSERT_TRUE(gift);
    EXPECT_EQ(run.data().giftClone, gift);
    EXPECT_EQ(run.engine.world().at(gift).parent(), run.place);
    EXPECT_GT(run.data().timeGift, start + GameData::kGiftPeriod) << "the next period starts now";
}

struct PeriodCase {
    const char* name;
    bool titleShowing;
    // Copied to checkGift: a pending reward holds back the next gift but not the restart of the
    // period.
    bool rewardPending;
    bool giftPlace;
    bool giftShown;
    bool periodRestarts;
};

class GiftPeriodTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(GiftPeriodTest, APeriodEndsOutsideTheOverlayWhetherOrNotAGiftCanShow) {
    const PeriodCase& c = GetParam();
    GiftScene run(c.giftPlace);
    run.data().set(run.data().title, c.titleShowing ? 1 : 0);
    run.data().checkGift = c.rewardPending;
    const double start = run.data().timeGift;
    run.frames(kFramesPerPeriod + 5);
    EXPECT_EQ(static_cast<bool>(run.gift()), c.giftShown);
    // An untouched timeGift still equals start exactly, so a plain greater-than tells a restarted
    // period from one left running.
    EXPECT_EQ(run.data().timeGift > start, c.periodRestarts);
}

// Only the title overlay leaves the period running. A pending reward or a missing place uses the
// period up without a gift, so another full period has to pass.
INSTANTIATE_TEST_SUITE_P(Cases, GiftPeriodTest,
                         ::testing::Values(PeriodCase{"StageGrid", false, false, true, true, true},
                                           PeriodCase{"TitleOverlay", true, false, true, false, false},
                                           PeriodCase{"RewardPending", false, true, true, false, true},
                                           PeriodCase{"NoPlaceForAGift", false, false, false, false, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(GiftTimerTest, LeavingTheOverlayLateShowsAGiftInTheFirstFrameOutside) {
    GiftScene run;
    run.data().set(run.data().title, 1);
    // The extra 600 frames are 10 seconds. About 190 seconds have then gone by with timeGift
    // unchanged, so the first frame with title at 0 already finds the period over.
    run.frames(kFramesPerPeriod + 600);
    EXPECT_FALSE(run.gift());
    run.data().set(run.data().title, 0);
    run.frames(1);
    EXPECT_TRUE(run.gift());
}

TEST(GiftTimerTest, DestroyGiffRemovesTheGiftAndRestartsThePeriod) {
    GiftScene run;
    run.frames(kFramesPerPeriod + 1);
    const ObjectId gift = run.gift();
    ASSERT_TRUE(gift);
    run.data().checkGift = true;
    // The gift stays out for 10 seconds so that a period counted from its appearance can be told
    // from one counted from DestroyGiff. In the first case the next gift would be there already at
    // the check after 10790 more frames.
    run.frames(600);
    run.data().DestroyGiff();
    run.frames(1);
    EXPECT_EQ(run.engine.world().get(gift), nullptr);
    EXPECT_FALSE(run.data().checkGift);
    EXPECT_NEAR(run.data().timeGift, run.engine.time().time, 2 * kFrame);
    run.frames(kFramesPerPeriod - 10);
    EXPECT_FALSE(run.gift()) << "a whole new period before the next gift";
    run.frames(20);
    EXPECT_TRUE(run.gift());
}

// With no scene controller alive (the boot screen, or a controller gone with its scene), every
// state's Back action finds nothing to close: the key must stay usable, and a state naming a panel
// that no longer exists falls back to Nothing.
struct OrphanCase {
    const char* name;
    // A plain number rather than an enumerator, so that a case can hold 42, which is no State.
    std::int32_t state;
    std::int32_t titleValue;
    std::int32_t numberStage;
    std::int32_t after;
};

class BackWithoutControllersTest : public ::testing::TestWithParam<OrphanCase> {};

TEST_P(BackWithoutControllersTest, TheKeyStaysUsable) {
    const OrphanCase& c = GetParam();
    GiftScene run;
    run.data().set(run.data().title, c.titleValue);
    run.data().numberStage = c.numberStage;
    run.data().backAndroid = static_cast<State>(c.state);
    run.pressBack();
    EXPECT_EQ(static_cast<std::int32_t>(run.data().backAndroid), c.after);
    EXPECT_FALSE(run.data().isBack) << "the latch is free for the next press";
    EXPECT_EQ(run.data().checkRateQuit, 0) << "no quit request was counted without a title screen";
}

// States 0 to 8, 10 and 12 all drop to 9, which is Nothing, and 9 stays as it is. DoneCare and the
// unknown 42 keep their values.
INSTANTIATE_TEST_SUITE_P(
    States, BackWithoutControllersTest,
    ::testing::Values(OrphanCase{"TitleShop", 0, 0, -1, 9}, OrphanCase{"TitleRate", 1, 0, -1, 9},
                      OrphanCase{"TitleGetx3", 2, 0, -1, 9}, OrphanCase{"TitleGet", 3, 0, -1, 9},
                      OrphanCase{"StartGameSetting", 4, 0, -1, 9}, OrphanCase{"PlayGamePause", 5, 0, 3, 9},
                      OrphanCase{"PlayGameShop", 6, 0, 3, 9}, OrphanCase{"GiftGet", 7, 0, 3, 9},
                      OrphanCase{"GiftGetx3", 8, 0, 3, 9}, OrphanCase{"NothingOnBoot", 9, 1, -1, 9},
                      OrphanCase{"NothingInAStageBeingLoaded", 9, 0, 3, 9},
                      OrphanCase{"NothingOnTheGridBeingLeft", 9, 0, -1, 9},
                      OrphanCase{"TitleQuit", 10, 0, -1, 9}, OrphanCase{"DoneCare", 11, 0, 3, 11},
                      OrphanCase{"HelpAfterItsPanelWentAway", 12, 0, 3, 9},
                      OrphanCase{"NotAState", 42, 0, 3, 42}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(BackKeyTest, APressIsIgnoredWhileTheLatchIsSetAndSetBackBypassesIt) {
    GiftScene run;
    run.data().backAndroid = State::PlayGameShop;
    run.data().isBack = true;
    run.pressBack();
    EXPECT_EQ(run.data().backAndroid, State::PlayGameShop) << "latched: the press did nothing";
    EXPECT_TRUE(run.data().isBack);
    run.data().SetBack();
    EXPECT_EQ(run.data().backAndroid, State::Nothing) << "SetBack ran the action despite the latch";
    // This frame also takes in the release that pressBack left queued, so a release must not act
    // as a press.
    run.frames(1);
    EXPECT_EQ(run.data().backAndroid, State::Nothing) << "no press, no action";
}

TEST(BackKeyTest, QuitGameAsksThePlatformToQuit) {
    GiftScene run;
    bool asked = false;
    // Both this hook and the engine's own flag must be reached inside the QuitGame call, as no
    // frame is run before the checks.
    run.engine.platform().quit = [&asked] { asked = true; };
    run.data().QuitGame();
    EXPECT_TRUE(run.engine.quitRequested());
    EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace ck
