// The Back key on the real scenes, state by state: each panel's state closes that panel, with no
// panel open it asks to quit, pauses, or goes back to the title overlay.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/tween/tween_manager.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/rewards/free_gem_control.hpp"
#include "game/rewards/gift_control.hpp"
#include "title_run.hpp"

namespace ck {
namespace {

using State = GameData::BackAndroid;
using test::TitleRun;

constexpr int kPopFrames = 31;  // a panel's 0.5 s pop, and a frame to spare

// Puts a gift on the grid directly, as data.giftClone, and runs two frames so the new object is up
// before a test uses it. The world owns the gift, so the returned pointer is good only until Back
// destroys it.
GiftControl* showGift(TitleRun& run) {
    GameData& data = run.data();
    data.giftClone = run.engine.world().instantiate(data.gift, data.giftTrans);
    run.frames(2);
    return run.engine.world().at(data.giftClone).getComponent<GiftControl>();
}

// What a case opened: the object that shows while open, and the gold the Back key's action adds.
struct Opened {
    // What must be hidden after the press. For the gift cases it is the whole gift object, not a
    // panel inside it.
    ObjectId shown;
    int goldGain = 0;
};

struct TitleBackCase {
    const char* name;
    bool fromGrid;  // leave the title overlay first
    State state;
    std::function<Opened(TitleRun&)> open;
};

class TitleBackTest : public ::testing::TestWithParam<TitleBackCase> {};

// The press comes after the pop has run out. Gold and the overlay's state are read once the panel
// is open, so the comparison covers only what Back did: with a coin of 10, the TitleGetx3 case
// must gain 30 from the press itself, and gold paid on opening would not count.
TEST_P(TitleBackTest, BackClosesWhatTheStateNames) {
    const TitleBackCase& c = GetParam();
    TitleRun run;
    ASSERT_TRUE(run.launch());
    // From the grid the title overlay is already off, and it must still be off after the press;
    // from the title it must still be on.
    if (c.fromGrid) {
        ASSERT_TRUE(run.tap("btPlay"));
    }
    const Opened opened = c.open(run);
    run.frames(kPopFrames);
    ASSERT_EQ(run.data().backAndroid, c.state);
    ASSERT_TRUE(run.active(opened.shown));
    const int gold = run.data().get("_gold");
    const bool overlay = run.active(run.title().titleGame);

    run.back();
    EXPECT_FALSE(run.active(opened.shown)) << "one press closes the panel";
    EXPECT_EQ(run.data().backAndroid, State::Nothing);
    // A latch left set here could make the next press do nothing.
    EXPECT_FALSE(run.data().isBack);
    EXPECT_EQ(run.data().get("_gold"), gold + opened.goldGain);
    EXPECT_EQ(run.active(run.title().titleGame), overlay) << "only the panel changed";
    // In the TitleQuit case this is the closed panel itself; in the others it shows that the press
    // did not go on to ask to quit.
    EXPECT_FALSE(run.active(run.title().PanelQuit));
    EXPECT_FALSE(run.engine.quitRequested());
}

// These run under the name States/TitleBackTest, so the plain tests further down can use
// TitleBackTest without a clash. Each open callback returns as soon as its panel is asked for, and
// the test body waits for the pop.
INSTANTIATE_TEST_SUITE_P(States, TitleBackTest,
                         ::testing::Values(TitleBackCase{"TitleShop", false, State::TitleShop,
                                                         [](TitleRun& run) {
                                                             EXPECT_TRUE(run.tap("btShop"));
                                                             return Opened{run.title().PanelShop};
                                                         }},
                                           TitleBackCase{"TitleRate", false, State::TitleRate,
                                                         [](TitleRun& run) {
                                                             EXPECT_TRUE(run.tap("btTitleRate"));
                                                             return Opened{run.title().panelRate};
                                                         }},
                                           TitleBackCase{"TitleGetx3", false, State::TitleGetx3,
                                                         [](TitleRun&) {
                                                             FreeGemControl& free =
                                                                 *liveInstance(FreeGemControl::Instance);
                                                             // The order matters: CallBack sets up the plain
                                                             // reward, and CallBackX3 goes on from it to the
                                                             // tripled one, which is shown in PopUpX3 instead of
                                                             // PopUp.
                                                             free.CallBack();
                                                             free.CallBackX3();
                                                             return Opened{free.PopUpX3, 3 * free.coin};
                                                         }},
                                           TitleBackCase{"TitleGet", false, State::TitleGet,
                                                         [](TitleRun&) {
                                                             FreeGemControl& free =
                                                                 *liveInstance(FreeGemControl::Instance);
                                                             free.CallBack();
                                                             return Opened{free.PopUp, free.coin};
                                                         }},
                                           TitleBackCase{"StartGameSetting", true, State::StartGameSetting,
                                                         [](TitleRun& run) {
                                                             EXPECT_TRUE(run.tap("btSetting"));
                                                             return Opened{run.title().panelSetting};
                                                         }},
                                           TitleBackCase{"GiftGet", true, State::GiftGet,
                                                         [](TitleRun& run) {
                                                             GiftControl& gift = *showGift(run);
                                                             // Setting the slot by hand keeps the result from
                                                             // depending on a draw. coin is read after Select and
                                                             // copied into Opened, because the gift is gone once
                                                             // Back has paid it.
                                                             gift.select = 0;
                                                             gift.Select();
                                                             return Opened{gift.objectId(), gift.coin};
                                                         }},
                                           TitleBackCase{"GiftGetx3", true, State::GiftGetx3,
                                                         [](TitleRun& run) {
                                                             GiftControl& gift = *showGift(run);
                                                             gift.select = 0;
                                                             gift.Select();
                                                             // X3panel takes the gift on from GiftGet to
                                                             // GiftGetx3, where Back pays three times the coin.
                                                             gift.X3panel();
                                                             return Opened{gift.objectId(), 3 * gift.coin};
                                                         }},
                                           TitleBackCase{"TitleQuit", false, State::TitleQuit,
                                                         [](TitleRun& run) {
                                                             // Back itself opens the quit panel, so the press in
                                                             // the test body is the second one and closes it.
                                                             run.back();
                                                             return Opened{run.title().PanelQuit};
                                                         }}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// No panel is open, so Back leaves the grid, and a gift that is waiting unspun goes with it:
// checkGift drops and timeGift restarts at the current time, give or take 0.05 s, which is three
// frames.
TEST(TitleBackTest, OnTheGridBackShowsTheOverlayAndEndsTheGift) {
    TitleRun run;
    ASSERT_TRUE(run.launch());
    ASSERT_TRUE(run.tap("btPlay"));
    // Only the id is kept, since the press destroys the component as well. Looking the id up
    // afterwards gives null.
    const ObjectId gift = showGift(run)->objectId();
    run.data().checkGift = true;
    run.back();
    EXPECT_TRUE(run.active(run.title().titleGame));
    EXPECT_EQ(run.data().get("title"), 1);
    EXPECT_EQ(run.engine.world().get(gift), nullptr);
    EXPECT_FALSE(run.data().checkGift);
    EXPECT_NEAR(run.data().timeGift, run.engine.time().time, 0.05);
    EXPECT_FALSE(run.data().isBack);
}

// Differs from the test above in that the spin is paid for. The first press falls while the wheel
// turns and must neither remove the gift nor leave the grid; the second comes after the stop and
// takes the prize.
TEST(TitleBackTest, OnTheGridAPaidSpinOutlivesBackAndBackTakesWhatTheWheelStoppedOn) {
    TitleRun run;
    ASSERT_TRUE(run.launch());
    ASSERT_TRUE(run.tap("btPlay"));
    GiftControl* gift = showGift(run);
    // As a tap that drew the wheel leaves it.
    gift->select = 2;
    run.data().checkGift = true;
    run.object(gift->panelSelect[2]).setActive(true);
    const ObjectId wheelGift = gift->objectId();
    gift->CloseSpin();  // the spin's video paid out
    run.frames(2);

    run.back();
    // This has to be a fatal check: gift is a plain pointer, and the lines below read through it.
    ASSERT_NE(run.engine.world().get(wheelGift), nullptr) << "Back while the wheel turns keeps the gift";
    EXPECT_FALSE(run.active(run.title().titleGame));
    // The limit is 1200 frames, or 20 s of play, so a wheel that does not stop fails the next
    // check instead of hanging the test. btX showing is the sign that it has stopped.
    for (int frame = 0; frame < 60 * 20 && !run.active(gift->btX); ++frame) run.frames(1);
    ASSERT_TRUE(run.active(gift->btX)) << "the wheel stopped";
    EXPECT_EQ(run.data().backAndroid, State::GiftGet);

    // Both values are read before the press, because after it gift points to a destroyed
    // component.
    const int gold = run.data().get("_gold");
    const int coin = gift->coin;
    run.back();
    EXPECT_EQ(run.engine.world().get(wheelGift), nullptr);
    EXPECT_EQ(run.data().get("_gold"), gold + coin) << "Back paid what the wheel stopped on";
    EXPECT_FALSE(run.active(run.title().titleGame)) << "and did not also leave the grid";
    EXPECT_EQ(run.data().backAndroid, State::Nothing);
}

// checkRateQuit counts quit requests, not presses. Press one opens the quit panel, press two
// closes it, and press three is the second request, so the count is 2 when the rate panel shows.
TEST(TitleBackTest, NotRatedTheSecondQuitRequestOffersTheRatePanelWhichQuitsWhenClosed) {
    TitleRun run;
    ASSERT_TRUE(run.launch());
    PlayGame& title = run.title();
    run.back();
    EXPECT_TRUE(run.active(title.PanelQuit)) << "shown at once, without a pop";
    EXPECT_EQ(run.data().backAndroid, State::TitleQuit);
    run.back();
    EXPECT_FALSE(run.active(title.PanelQuit));
    EXPECT_EQ(run.data().backAndroid, State::Nothing);
    run.back();
    EXPECT_FALSE(run.active(title.PanelQuit));
    EXPECT_TRUE(run.active(title.panelRate)) << "the second quit request of the run offers rating";
    EXPECT_EQ(run.data().backAndroid, State::TitleRate);
    EXPECT_EQ(run.data().checkRateQuit, 2);
    // Lets the rate panel's pop run out before the closing press. The quit panel, shown without a
    // pop, needed no such wait.
    run.frames(kPopFrames);
    EXPECT_FALSE(run.engine.quitRequested());
    run.back();
    EXPECT_FALSE(run.active(title.panelRate));
    EXPECT_TRUE(run.engine.quitRequested()) << "closing the offered rate panel quits";
}

TEST(TitleBackTest, RatedEveryPressTogglesTheQuitPanel) {
    TitleRun run;
    ASSERT_TRUE(run.launch());
    run.data().set("israte", 1);
    // Presses 0, 2 and 4 open the panel and 1, 3 and 5 close it. Six presses leave it closed, so
    // the one after the loop opens it again for btQuitYes.
    for (int press = 0; press < 6; ++press) {
        run.back();
        EXPECT_EQ(run.active(run.title().PanelQuit), press % 2 == 0) << "press " << press;
        EXPECT_FALSE(run.active(run.title().panelRate));
    }
    // With israte set the requests are not counted, so the rate panel's turn does not come.
    EXPECT_EQ(run.data().checkRateQuit, 0);
    run.back();
    ASSERT_TRUE(run.tap("btQuitYes"));
    EXPECT_TRUE(run.engine.quitRequested());
}

TEST(TitleBackTest, WhileTheUpgradePanelShowsBackDoesNothing) {
    TitleRun run;
    ASSERT_TRUE(run.launch());
    // The state is set by hand and no panel is opened, so the state alone has to hold Back off;
    // with Nothing in its place the first press would open the quit panel.
    run.data().backAndroid = State::DoneCare;
    run.back();
    run.back();
    EXPECT_EQ(run.data().backAndroid, State::DoneCare);
    EXPECT_FALSE(run.active(run.title().PanelQuit));
    EXPECT_FALSE(run.data().isBack);
}

// A stage in the level scene of the run.
struct StageRun : TitleRun {
    // A constructor cannot use gtest's fatal assertions, so the result is kept and each test
    // asserts opened before it relies on level().
    StageRun() { opened = openStage(0); }
    GameManager& level() { return *liveInstance(GameManager::Instance); }
    bool opened = false;
};

TEST(LevelBackTest, BackPausesIgnoresPressesDuringThePopThenContinues) {
    StageRun run;
    ASSERT_TRUE(run.opened);
    const ObjectId pause = run.level().panelPause;
    run.back();
    EXPECT_TRUE(run.active(pause));
    EXPECT_EQ(run.data().backAndroid, State::PlayGamePause);
    EXPECT_TRUE(run.data().isBack) << "latched until the pause panel has popped open";
    run.frames(10);
    run.back();
    EXPECT_TRUE(run.active(pause)) << "a press during the pop is ignored";
    EXPECT_TRUE(run.data().isBack);
    // 31 - 12 = 19 more frames. With the 10 above that makes 29 of the 31 allowed for a pop, and
    // the two presses are left to account for the rest.
    run.frames(kPopFrames - 12);
    EXPECT_FALSE(run.data().isBack) << "the pop cleared the latch";
    run.back();
    EXPECT_FALSE(run.active(pause));
    EXPECT_EQ(run.data().backAndroid, State::Nothing);
}

TEST(LevelBackTest, APausePopThatCannotFinishDoesNotKillTheKey) {
    StageRun run;
    ASSERT_TRUE(run.opened);
    const ObjectId pause = run.level().panelPause;
    run.back();
    ASSERT_TRUE(run.data().isBack);
    // The pop's tween runs on the panel's first child, and its end is what clears isBack. Killing
    // it leaves the latch with nothing to clear it, so the key has to recover by another way.
    run.engine.tweens().kill(run.engine.world().at(pause).children().front());
    run.frames(2);
    run.back();
    EXPECT_FALSE(run.active(pause)) << "the next press still closes the pause panel";
    EXPECT_EQ(run.data().backAndroid, State::Nothing);
    EXPECT_FALSE(run.data().isBack);
}

TEST(LevelBackTest, BackClosesTheLevelShop) {
    StageRun run;
    ASSERT_TRUE(run.opened);
    run.level().ShowShopAds();
    run.frames(kPopFrames);
    ASSERT_EQ(run.data().backAndroid, State::PlayGameShop);
    ASSERT_TRUE(run.active(run.level().PanelShop));
    // With no panel open Back would pause the stage, so a press handled twice would close the shop
    // and then show the pause panel.
    run.back();
    EXPECT_FALSE(run.active(run.level().PanelShop));
    EXPECT_EQ(run.data().backAndroid, State::Nothing);
    EXPECT_FALSE(run.active(run.level().panelPause)) << "one press closes one panel";
}

TEST(LevelBackTest, OnTheEndPanelBackOpensThePauseOverIt) {
    StageRun run;
    ASSERT_TRUE(run.opened);
    ASSERT_TRUE(run.tap("btRight"));  // the one push that solves the stage
    // 150 frames are 2.5 s of play, time for the push to finish the stage and the end panel to
    // come up.
    run.frames(150);
    ASSERT_TRUE(run.active(run.level().panelEndGame));
    // The end panel is not something Back closes: the press acts as it does in a running stage,
    // and the end panel stays up beneath the pause.
    run.back();
    EXPECT_TRUE(run.active(run.level().panelPause));
    EXPECT_TRUE(run.active(run.level().panelEndGame));
    EXPECT_EQ(run.data().backAndroid, State::PlayGamePause);
}

}  // namespace
}  // namespace ck
