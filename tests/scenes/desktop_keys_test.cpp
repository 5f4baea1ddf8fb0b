// The desktop keys over the real scenes: P pauses and continues a stage, Enter presses the main
// button of whichever panel is on top (and nothing where no panel's main button could be touched),
// and the help panel takes the Back key from whatever it covers and gives it back when it closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/input_event.hpp"
#include "game/help/help_panel.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/level_scene/level_keys.hpp"
#include "game/rewards/free_gem_control.hpp"
#include "game/rewards/gift_control.hpp"
#include "title_run.hpp"

namespace ck {
namespace {

using State = GameData::BackAndroid;
using test::TitleRun;

constexpr int kPop = 40;  // frames for any panel's pop-up to finish

GameManager& manager() {
    return *GameManager::Instance;
}

TEST(DesktopKeysTest, PPausesAStageAndContinuesIt) {
    TitleRun run;
    ASSERT_TRUE(run.openStage(0));
    run.pressKey(LevelKeys::kPauseKey);
    run.frames(kPop);
    EXPECT_TRUE(run.active(manager().panelPause));
    EXPECT_EQ(run.data().backAndroid, State::PlayGamePause);
    run.pressKey(LevelKeys::kPauseKey);
    EXPECT_FALSE(run.active(manager().panelPause));
    EXPECT_EQ(run.data().backAndroid, State::Nothing);
}

// Space held during a hint's playback plays it fast; let go, it plays at its own pace again.
TEST(DesktopKeysTest, SpaceHeldSpeedsUpTheHintsPlayback) {
    TitleRun run;
    ASSERT_TRUE(run.openStage(0));
    GameControl& control = *GameControl::Instance;
    run.pressKey(key::kSpace);  // no playback: nothing to speed up
    EXPECT_EQ(control.playbackSpeed, 1.0f);
    ASSERT_TRUE(run.tap("btHint"));
    run.frames(kPop);
    ASSERT_TRUE(run.tap("btConfirm"));
    ASSERT_TRUE(run.active(control.panelHint));
    run.engine.pushInput(KeyEvent{key::kSpace, true});
    run.frames(1);
    EXPECT_EQ(control.playbackSpeed, GameControl::kFastPlayback);
    run.engine.pushInput(KeyEvent{key::kSpace, false});
    run.frames(1);
    EXPECT_EQ(control.playbackSpeed, 1.0f);
}

TEST(DesktopKeysTest, PDoesNothingWhileAnotherPanelCoversThePauseControl) {
    TitleRun run;
    ASSERT_TRUE(run.openStage(0));
    ASSERT_TRUE(run.tap("btShop"));
    run.frames(kPop);
    ASSERT_TRUE(run.active(manager().PanelShop));
    run.pressKey(LevelKeys::kPauseKey);
    run.frames(kPop);
    EXPECT_FALSE(run.active(manager().panelPause));
    EXPECT_EQ(run.data().backAndroid, State::PlayGameShop);
}

struct EnterCase {
    const char* name;
    std::function<void(TitleRun&)> open;   // brings the panel up
    std::function<bool(TitleRun&)> after;  // what Enter must have done
};

class LevelEnterTest : public ::testing::TestWithParam<EnterCase> {};

TEST_P(LevelEnterTest, EnterPressesThePanelsMainButton) {
    TitleRun run;
    ASSERT_TRUE(run.openStage(0));
    GetParam().open(run);
    run.frames(kPop);
    run.pressKey(key::kEnter);
    run.frames(5);
    EXPECT_TRUE(GetParam().after(run));
}

INSTANTIATE_TEST_SUITE_P(
    Panels, LevelEnterTest,
    ::testing::Values(
        EnterCase{"PauseContinues", [](TitleRun& r) { r.pressKey(LevelKeys::kPauseKey); },
                  [](TitleRun& r) {
                      return !r.active(manager().panelPause) && r.data().backAndroid == State::Nothing;
                  }},
        EnterCase{"ShopCloses", [](TitleRun& r) { r.tap("btShop"); },
                  [](TitleRun& r) {
                      return !r.active(manager().PanelShop) && r.data().backAndroid == State::Nothing;
                  }},
        // The skill panel's confirm button waits for a chosen cell; until then Enter leaves it open.
        EnterCase{"SkillWithoutATargetStaysOpen", [](TitleRun& r) { r.tap("btBoom"); },
                  [](TitleRun& r) {
                      const ObjectId confirm = r.find("btConfirm");
                      return confirm && !r.object(confirm).getComponent<Button>()->interactable();
                  }},
        // With no panel open, the stage goes on untouched.
        EnterCase{"NothingOpen", [](TitleRun&) {},
                  [](TitleRun& r) {
                      return r.engine.scenes().activeIndex() == scenes::kLevel &&
                             !r.engine.scenes().loading() && !r.active(manager().panelPause) &&
                             GameControl::Instance->moveNumber == 0;
                  }},
        EnterCase{"EndPanelGoesToTheNextStage",
                  [](TitleRun& r) {
                      r.pressKey(key::kRight);
                      r.frames(60 * 5);
                  },
                  [](TitleRun& r) { return r.until(scenes::kLevel) && r.data().numberStage == 1; }}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(DesktopKeysTest, EnterOnTheTitlePlaysAndOnTheQuitPanelStays) {
    TitleRun run;
    ASSERT_TRUE(run.launch());
    ASSERT_TRUE(run.active(run.title().titleGame));
    run.pressKey(key::kEnter);
    EXPECT_FALSE(run.active(run.title().titleGame)) << "btPlay opened the stage grid";
    run.back();
    ASSERT_TRUE(run.active(run.title().titleGame));
    run.back();
    ASSERT_TRUE(run.active(run.title().PanelQuit));
    run.pressKey(key::kEnter);
    EXPECT_FALSE(run.active(run.title().PanelQuit)) << "btQuitNo kept the game running";
    EXPECT_FALSE(run.engine.quitRequested());
    EXPECT_EQ(run.data().backAndroid, State::Nothing);
}

// The reward panels' main button takes the reward: free gold on the title overlay, the gift's
// gold on the stage grid.
TEST(DesktopKeysTest, EnterTakesTheRewardOfTheRewardPanelOnTop) {
    const struct {
        const char* name;
        bool onGrid;
        std::function<int(TitleRun&)> open;  // shows the panel, returns the gold it pays
        std::function<ObjectId(TitleRun&)> shown;
    } cases[] = {
        {"free gold", false,
         [](TitleRun&) {
             FreeGemControl& free = *liveInstance(FreeGemControl::Instance);
             free.CallBack();
             return free.coin;
         },
         [](TitleRun&) { return liveInstance(FreeGemControl::Instance)->PopUp; }},
        {"tripled free gold", false,
         [](TitleRun&) {
             FreeGemControl& free = *liveInstance(FreeGemControl::Instance);
             free.CallBack();
             free.CallBackX3();
             return 3 * free.coin;
         },
         [](TitleRun&) { return liveInstance(FreeGemControl::Instance)->PopUpX3; }},
        {"gift", true,
         [](TitleRun& r) {
             GameData& data = r.data();
             data.giftClone = r.engine.world().instantiate(data.gift, data.giftTrans);
             r.frames(2);
             GiftControl& gift = *r.object(data.giftClone).getComponent<GiftControl>();
             gift.select = 0;
             gift.Select();
             return gift.coin;
         },
         [](TitleRun& r) { return r.data().giftClone; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TitleRun run;
        ASSERT_TRUE(run.launch());
        if (c.onGrid) {
            ASSERT_TRUE(run.tap("btPlay"));
        }
        const int gold = run.data().get(run.data().gold);
        const int paid = c.open(run);
        ASSERT_GT(paid, 0);
        run.frames(kPop);
        ASSERT_TRUE(run.active(c.shown(run)));
        run.pressKey(key::kEnter);
        EXPECT_FALSE(run.active(c.shown(run)));
        EXPECT_EQ(run.data().get(run.data().gold), gold + paid);
        EXPECT_EQ(run.active(run.title().titleGame), !c.onGrid) << "only the panel closed";
    }
}

// The help panel over the title overlay: each way of closing it leaves nothing else open, and
// the Back key that closes it does not also ask to quit.
TEST(HelpPanelTest, EachWayOfClosingItFromTheTitle) {
    const std::function<void(TitleRun&)> closers[] = {
        [](TitleRun& r) { r.back(); },
        [](TitleRun& r) { r.pressKey(key::kEnter); },
        [](TitleRun& r) { r.tap("btHelpClose"); },
    };
    for (std::size_t i = 0; i < std::size(closers); ++i) {
        SCOPED_TRACE(i);
        TitleRun run;
        ASSERT_TRUE(run.launch());
        ASSERT_TRUE(run.tap("btHelp"));
        run.frames(kPop);
        ASSERT_TRUE(run.showing("btHelpClose"));
        EXPECT_EQ(run.data().backAndroid, State::Help);
        closers[i](run);
        EXPECT_FALSE(run.showing("panelHelp"));
        EXPECT_FALSE(HelpPanel::Instance->isOpen());
        EXPECT_EQ(run.data().backAndroid, State::Nothing);
        EXPECT_FALSE(run.active(run.title().PanelQuit));
        EXPECT_TRUE(run.active(run.title().titleGame));
    }
}

TEST(HelpPanelTest, OverThePausePanelBackClosesHelpThenPause) {
    TitleRun run;
    ASSERT_TRUE(run.openStage(0));
    run.pressKey(LevelKeys::kPauseKey);
    run.frames(kPop);
    ASSERT_TRUE(run.tap("btHelp"));
    run.frames(kPop);
    ASSERT_TRUE(run.showing("btHelpClose"));
    // P reaches neither the covered pause panel nor the top bar.
    run.pressKey(LevelKeys::kPauseKey);
    EXPECT_TRUE(run.showing("btHelpClose"));
    EXPECT_TRUE(run.active(manager().panelPause));
    run.back();
    EXPECT_FALSE(run.showing("panelHelp"));
    EXPECT_TRUE(run.active(manager().panelPause));
    EXPECT_EQ(run.data().backAndroid, State::PlayGamePause);
    run.back();
    EXPECT_FALSE(run.active(manager().panelPause));
    EXPECT_EQ(run.data().backAndroid, State::Nothing);
}

}  // namespace
}  // namespace ck
