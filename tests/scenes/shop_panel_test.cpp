// The shop panel in the level scene, as a player reaches it from the top bar or from a skill
// with no item left.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/input_event.hpp"
#include "engine/ui/text.hpp"
#include "game/progress/game_data.hpp"
#include "scene_run.hpp"

namespace ck {
namespace {

using test::SceneRun;

class LevelShopRun : public SceneRun {
public:
    [[nodiscard]] GameData& data() { return *liveInstance(GameData::Instance); }
    [[nodiscard]] std::string text(const std::string& name) {
        return engine.world().at(find(name)).getComponent<Text>()->text;
    }
    // Press and release go in on separate frames, so the game sees the key held for one frame.
    void back() {
        engine.pushInput(KeyEvent{key::kBack, true});
        frames(1);
        engine.pushInput(KeyEvent{key::kBack, false});
        frames(1);
    }
    // Compares whole lines among those not yet drained. Draining just before an action therefore
    // limits the answer to what was logged since.
    [[nodiscard]] bool logged(const std::string& line) {
        for (const std::string& l : engine.log().pending()) {
            if (l == line) return true;
        }
        return false;
    }
};

TEST(ShopPanelTest, TheTopBarShopSellsAnItemAndShowsTheNewCountAtOnce) {
    LevelShopRun run;
    ASSERT_TRUE(run.openStage(0));
    GameData& data = run.data();
    // Exactly the price of one item: the first purchase takes 100 to 0, which is what makes the
    // second one fail.
    data.set(data.gold, 100);
    (void)run.engine.log().drain();
    ASSERT_TRUE(run.tap("btShop"));
    EXPECT_TRUE(run.logged("AndroidAgent showInterstitial"));
    EXPECT_EQ(data.backAndroid, GameData::BackAndroid::PlayGameShop);
    run.frames(40);
    EXPECT_EQ(run.text("CoinInShop"), "100");
    ASSERT_TRUE(run.tap("btBuy1"));
    EXPECT_EQ(data.get(data.numberTele), 6);
    EXPECT_EQ(run.text("numberTele"), "6");
    EXPECT_EQ(data.get(data.gold), 0);
    ASSERT_TRUE(run.tap("btBuy0"));
    EXPECT_EQ(data.get(data.numberBoom), 3) << "refused with no gold left";
    EXPECT_TRUE(run.showing("PanelShopGold")) << "the gold tab comes up instead";
    // A single Back from the gold tab closes the whole shop; it does not step back to the item tab
    // first.
    run.back();
    EXPECT_FALSE(run.showing("PanelShop"));
    EXPECT_EQ(data.backAndroid, GameData::BackAndroid::Nothing);
}

TEST(ShopPanelTest, ASkillWithNoItemLeftOpensTheShopWithoutAnAdvertisement) {
    LevelShopRun run;
    ASSERT_TRUE(run.openStage(0));
    GameData& data = run.data();
    // With none left, the skill button leads to the shop in place of the skill's own panel.
    data.set(data.numberBoom, 0);
    (void)run.engine.log().drain();
    ASSERT_TRUE(run.tap("btBoom"));
    run.frames(40);
    EXPECT_TRUE(run.showing("PanelShop"));
    // Means something only because the log was drained after the stage opened; lines from before
    // the tap would otherwise count.
    EXPECT_FALSE(run.logged("AndroidAgent showInterstitial"));
    ASSERT_TRUE(run.tap("btCloseShop"));
    EXPECT_FALSE(run.showing("PanelShop"));
}

}  // namespace
}  // namespace ck
