// The shipped gift box template, shown by the gift timer in the stage grid and played with taps.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/interop/desktop_bridge.hpp"
#include "engine/ui/text.hpp"
#include "game/rewards/gift_control.hpp"
#include "title_run.hpp"

namespace ck {
namespace {

using test::TitleRun;

class GiftGrid : public TitleRun {
public:
    GiftGrid() { engine.setBridge(std::make_unique<DesktopBridge>(engine.log())); }
    // The stage grid with a gift box from the scene's own timer.
    bool showGift() {
        GameData& saved = data();
        saved.checkGift = false;
        saved.timeGift = engine.time().time - 181;
        frames(2);
        return showing("giftbox(Clone)");
    }
    [[nodiscard]] GiftControl* gift() {
        const ObjectId id = find("giftbox(Clone)");
        return id ? engine.world().at(id).getComponent<GiftControl>() : nullptr;
    }
    [[nodiscard]] std::string text(const std::string& name) {
        return engine.world().at(find(name)).getComponent<Text>()->text;
    }
    [[nodiscard]] int gold() { return data().get(data().gold); }
};

TEST(GiftTemplateTest, EveryOutcomeOfTheShippedGiftPaysWhatItShows) {
    GiftGrid run;
    ASSERT_TRUE(run.launch());
    ASSERT_TRUE(run.tap("btPlay"));
    std::set<std::int32_t> seen;
    for (int round = 0; round < 30 && seen.size() < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(run.showGift());
        ASSERT_TRUE(run.tap("btGift"));
        GiftControl* gift = run.gift();
        ASSERT_NE(gift, nullptr);
        const std::int32_t outcome = gift->select;
        seen.insert(outcome);
        const int before = run.gold();
        std::string take;
        int expected = 0;
        if (outcome == 2) {
            ASSERT_TRUE(run.showing("panelGiftWheel"));
            ASSERT_TRUE(run.tap("btSpin"));
            for (int i = 0; i < 600 && !run.showing("btWheelGet"); ++i) run.frames(1);
            ASSERT_TRUE(run.showing("btWheelGet"));
            take = "btWheelGet";
            expected = gift->coin;
        } else {
            const std::string panel = outcome == 0 ? "panelGiftCoin" : "panelGiftVideo";
            ASSERT_TRUE(run.showing(panel));
            expected = std::stoi(run.text("textGiftCoin" + std::to_string(outcome)));
            take = outcome == 0 ? "btGiftGet" : "btVideoGiftGet";
        }
        ASSERT_TRUE(run.tap(take));
        EXPECT_FALSE(run.showing("giftbox(Clone)"));
        EXPECT_EQ(run.gold(), before + expected);
        EXPECT_EQ(run.text("CoinOutShop"), std::to_string(before + expected));
    }
    EXPECT_EQ(seen.size(), 3u) << "all three outcomes came up";
}

TEST(GiftTemplateTest, TheTripleRewardOfTheShippedGiftPaysThreeTimes) {
    GiftGrid run;
    ASSERT_TRUE(run.launch());
    ASSERT_TRUE(run.tap("btPlay"));
    for (int round = 0; round < 30; ++round) {
        ASSERT_TRUE(run.showGift());
        ASSERT_TRUE(run.tap("btGift"));
        if (run.gift()->select != 0) {
            run.gift()->NoWait();
            run.frames(1);
            continue;
        }
        const int before = run.gold();
        const int coin = run.gift()->coin;
        ASSERT_TRUE(run.tap("btGiftX3"));
        ASSERT_TRUE(run.showing("panelGiftX3"));
        EXPECT_EQ(run.text("textGiftX3"), std::to_string(3 * coin));
        run.back();
        EXPECT_FALSE(run.showing("giftbox(Clone)"));
        EXPECT_EQ(run.gold(), before + 3 * coin);
        return;
    }
    FAIL() << "no gift drew gold at once";
}

}  // namespace
}  // namespace ck
