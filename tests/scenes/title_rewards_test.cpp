// The title scene's economy controls as a player reaches them: the settings fold-out, free gold,
// the rate panel, the upgrade panel and the shop, through taps on their named controls.
#include <gtest/gtest.h>

#include <cstdlib>

#include <memory>
#include <string>
#include <vector>

#include "engine/interop/desktop_bridge.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "title_run.hpp"

namespace ck {
namespace {

using test::TitleRun;

// On the desktop, where every video pays out at once, with the URLs the game opens recorded.
class DesktopTitle : public TitleRun {
public:
    // The hook keeps a pointer to this run, so the object has to stay where it was built.
    // Returning true tells the game that the page opened.
    DesktopTitle() {
        engine.setBridge(std::make_unique<DesktopBridge>(engine.log()));
        engine.platform().openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
    }
    [[nodiscard]] std::string text(const std::string& name) {
        return engine.world().at(find(name)).getComponent<Text>()->text;
    }
    // The second argument lets the search find objects that are not showing, so a picture can be
    // read while its panel is closed.
    [[nodiscard]] std::string sprite(const std::string& name) {
        return engine.world().at(engine.world().find(name, true)).getComponent<Image>()->sprite;
    }
    [[nodiscard]] int gold() { return data().get(data().gold); }
    // Counts 60 frames to the second and adds one, so that truncation cannot end the wait early:
    // 0.55 s gives 33 + 1 = 34 frames.
    void wait(double seconds) { frames(static_cast<int>(seconds * 60) + 1); }

    std::vector<std::string> opened;
};

TEST(TitleRewardsTest, EveryControlIsThereUnderItsName) {
    DesktopTitle run;
    ASSERT_TRUE(run.launch());
    const char* names[] = {
        "btSettings",   "InBtSetting",     "BgEffect",       "btAudio",         "btFoldMusic",
        "btFoldSound",  "btFreeGold",      "panelFreeGold",  "textFreeGold",    "btFreeGoldGet",
        "btFreeGoldX3", "panelFreeGoldX3", "textFreeGoldX3", "btFreeGoldGetX3", "btUpgrade",
        "upgradeTrans", "panelRate",       "btRateStar1",    "btRateStar5",     "btRateNow",
        "btRateLater",  "btTerms",         "btPrivacy",      "PanelShop",       "btItem",
        "btGold",       "PanelShopItem",   "PanelShopGold",  "btBuy0",          "btBuy2",
        "btGoldPack0",  "btGoldPack2",     "btCloseShop",    "CoinInShop",
    };
    World& world = run.engine.world();
    // EXPECT rather than ASSERT, so one run reports all the missing names. The search includes
    // hidden objects, as most of these sit in closed panels.
    for (const char* name : names) EXPECT_TRUE(world.find(name, true)) << name;
    EXPECT_EQ(run.title().panelRate, world.find("panelRate", true));
}

TEST(TitleRewardsTest, TheFoldOutSwitchesSoundAndMusic) {
    DesktopTitle run;
    ASSERT_TRUE(run.launch());
    EXPECT_FALSE(run.showing("btFoldSound"));
    ASSERT_TRUE(run.tap("btSettings"));
    run.wait(0.55);
    ASSERT_TRUE(run.showing("btFoldSound"));
    ASSERT_TRUE(run.tap("btFoldSound"));
    EXPECT_EQ(run.data().get(run.data().sound), 0);
    EXPECT_EQ(run.sprite("foldSoundIcon"), "icon_sound_off");
    ASSERT_TRUE(run.tap("btFoldMusic"));
    EXPECT_EQ(run.data().get(run.data().music), 0);
    EXPECT_EQ(run.sprite("foldMusicIcon"), "icon_music_off");
    // Folding back gets no wait, unlike folding out: the buttons must be gone as soon as the tap
    // is through.
    ASSERT_TRUE(run.tap("btSettings"));
    EXPECT_FALSE(run.showing("btFoldSound"));
}

TEST(TitleRewardsTest, FreeGoldTripledLandsInTheGoldCounter) {
    DesktopTitle run;
    ASSERT_TRUE(run.launch());
    // Later checks are relative to this, so the starting gold can change without breaking the
    // test.
    const int before = run.gold();
    ASSERT_TRUE(run.tap("btFreeGold"));
    ASSERT_TRUE(run.showing("panelFreeGold"));
    EXPECT_EQ(run.text("textFreeGold"), "50");
    ASSERT_TRUE(run.tap("btFreeGoldX3"));
    ASSERT_TRUE(run.showing("panelFreeGoldX3"));
    EXPECT_EQ(run.text("textFreeGoldX3"), "150");
    ASSERT_TRUE(run.tap("btFreeGoldGetX3"));
    EXPECT_FALSE(run.showing("panelFreeGoldX3"));
    // The tripled offer replaces the single one: 50 * 3 = 150 is paid, not 50 + 150 = 200.
    EXPECT_EQ(run.gold(), before + 150);
    EXPECT_EQ(run.text("CoinOutShop"), std::to_string(before + 150));
}

TEST(TitleRewardsTest, FiveStarsFromTheTitleMenuRateAndOpenTheStorePage) {
    DesktopTitle run;
    ASSERT_TRUE(run.launch());
    ASSERT_TRUE(run.tap("btTitleRate"));
    run.wait(0.55);
    ASSERT_TRUE(run.tap("btRateStar5"));
    // Choosing the fifth star must fill the ones before it as well, so the first is the one looked
    // at.
    EXPECT_EQ(run.sprite("btRateStar1"), "star_full");
    ASSERT_TRUE(run.tap("btRateNow"));
    EXPECT_EQ(run.data().get(run.data().isRate), 1);
    ASSERT_EQ(run.opened.size(), 1u);
    // Only the store path is compared, which leaves the app's id free to change.
    EXPECT_NE(run.opened[0].find("/store/apps/details?id="), std::string::npos);
    EXPECT_FALSE(run.showing("panelRate"));
    EXPECT_FALSE(run.engine.quitRequested());
}

TEST(TitleRewardsTest, ThePolicyButtonsOpenTheShippedPages) {
    DesktopTitle run;
    ASSERT_TRUE(run.launch());
    ASSERT_TRUE(run.tap("btTitleRate"));
    run.wait(0.55);
    ASSERT_TRUE(run.tap("btTerms"));
    // Tapped without opening the panel again, so the terms button must leave it up.
    ASSERT_TRUE(run.tap("btPrivacy"));
    ASSERT_EQ(run.opened.size(), 2u);
    // Only the end is compared, because the front depends on where the assets lie.
    EXPECT_TRUE(run.opened[0].ends_with("/assets/pages/terms.html")) << run.opened[0];
    EXPECT_TRUE(run.opened[1].ends_with("/assets/pages/privacy.html")) << run.opened[1];
}

// The debug star that opens the upgrade panel shows only when asked for.
class DebugControls {
public:
    // The variable belongs to the whole process, so it has to be set before the launch whose
    // controls it governs. Null removes it, which is a different case from "0".
    explicit DebugControls(const char* value) {
        if (value != nullptr) {
            ::setenv("CRATEKEEPER_DEBUG", value, 1);
        } else {
            ::unsetenv("CRATEKEEPER_DEBUG");
        }
    }
    ~DebugControls() { ::unsetenv("CRATEKEEPER_DEBUG"); }
    // A copy's destructor would clear the variable while the original still relied on it.
    DebugControls(const DebugControls&) = delete;
    DebugControls& operator=(const DebugControls&) = delete;
};

TEST(TitleRewardsTest, TheUpgradeStarShowsOnlyWithDebugControlsOn) {
    // The cast gives all three values one type; a bare nullptr beside string literals would leave
    // the list's type undeducible.
    for (const char* value : {static_cast<const char*>(nullptr), "0", "1"}) {
        SCOPED_TRACE(value != nullptr ? value : "unset");
        // Declared before the run, so it is in place at launch and is destroyed only after the run
        // is gone.
        const DebugControls debug(value);
        DesktopTitle run;
        ASSERT_TRUE(run.launch());
        EXPECT_EQ(run.showing("btUpgrade"), value != nullptr && std::string(value) == "1");
    }
}

TEST(TitleRewardsTest, TheUpgradePanelIgnoresBackAndClosesWithItsButton) {
    const DebugControls debug("1");
    DesktopTitle run;
    ASSERT_TRUE(run.launch());
    ASSERT_TRUE(run.tap("btUpgrade"));
    run.frames(1);
    ASSERT_TRUE(run.showing("upgradePanel(Clone)"));
    run.back();
    EXPECT_TRUE(run.showing("upgradePanel(Clone)"));
    EXPECT_FALSE(run.showing("PanelQuit")) << "Back does nothing while it shows";
    run.wait(1.4);
    ASSERT_TRUE(run.tap("btUpgradeGreat"));
    run.frames(1);
    EXPECT_FALSE(run.showing("upgradePanel(Clone)"));
    // The same key now brings up the quit panel, which shows that the upgrade panel was what held
    // it back before.
    run.back();
    EXPECT_TRUE(run.showing("PanelQuit")) << "and Back works as before once it is gone";
}

TEST(TitleRewardsTest, TheShopSellsItemsAndGivesGoldForAVideo) {
    DesktopTitle run;
    ASSERT_TRUE(run.launch());
    // Enough for one item at 100 with 100 to spare. The purchase raises the count from 3 to 6,
    // then the gold pack adds 70 to reach 170.
    run.data().set(run.data().gold, 200);
    ASSERT_TRUE(run.tap("btShop"));
    run.wait(0.55);
    EXPECT_EQ(run.text("CoinInShop"), "200");
    EXPECT_EQ(run.text("textItemCount0"), "x3");
    ASSERT_TRUE(run.tap("btBuy0"));
    EXPECT_EQ(run.data().get(run.data().numberBoom), 6);
    EXPECT_EQ(run.gold(), 100);
    ASSERT_TRUE(run.tap("btGold"));
    ASSERT_TRUE(run.tap("btGoldPack1"));
    EXPECT_EQ(run.gold(), 170);
    // The saved gold changes at once, but the labels are given 64 frames to arrive at the new
    // figure.
    run.wait(1.05);
    EXPECT_EQ(run.text("CoinInShop"), "170");
    EXPECT_EQ(run.text("CoinOutShop"), "170");
    ASSERT_TRUE(run.tap("btCloseShop"));
    EXPECT_FALSE(run.showing("PanelShop"));
}

}  // namespace
}  // namespace ck
