/*
 * Runs the level scene's shop on a panel built by the shared fixture and checks what a press does
 * to the saved gold, the item counts, the tabs and the texts. Purchases and video rewards change
 * the saved gold at once, while the shop's gold text counts towards it over a second, so the tests
 * let time pass before they read that text. Opening and closing are checked through the tab shown
 * and the back key's state.
 */
#include "game/level_scene/game_manager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/level_scene/shop_fixture.hpp"

namespace ck {
namespace {

using test::Answer;
using State = GameData::BackAndroid;

// The level shop with the top bar's item counts beside the skill buttons.
class LevelShop : public test::ShopRun<GameManager> {
public:
    // The base class has already built the panel by now; these three labels get no parent because
    // they belong to the top bar and not to the shop.
    LevelShop() {
        shop->numberBoom = label("numberBoom", {});
        shop->numberTele = label("numberTele", {});
        shop->numberHint = label("numberHint", {});
        // As the level scene starts: rows wired, item tab, panel closed.
        shop->SetBtItemInShop();
        shop->ButonInShop(false);
        run.frame();
    }
};

TEST(GameManagerShopTest, EachRowShowsAndSellsItsEntryOfTheItemList) {
    LevelShop s;
    const auto& items = s.run.data().listItem;
    for (std::size_t i = 0; i < s.buy.size(); ++i) {
        EXPECT_EQ(s.textOf(s.count[i]), "x" + std::to_string(items[i].number));
        EXPECT_EQ(s.textOf(s.run.world().findChild(s.buy[i], "caption")), std::to_string(items[i].price));
    }
    struct Case {
        std::size_t row;
        std::int32_t gold;
        bool bought;
    };
    // Row 2 costs 150, so 149 is refused and 150 is just enough, leaving 0.
    for (const Case c : {Case{0, 250, true}, Case{1, 100, true}, Case{2, 149, false}, Case{2, 150, true}}) {
        // A new shop for each case, since a purchase or a refusal changes the gold, the counts or
        // the tab for the next one.
        LevelShop fresh;
        GameData& data = fresh.run.data();
        const GameData::Data& item = data.listItem[c.row];
        fresh.setGold(c.gold);
        // Read before the press, so the check holds whatever number of items a new player starts
        // with.
        const std::int32_t owned = fresh.saved(item.style);
        fresh.press(fresh.buy[c.row]);
        EXPECT_EQ(fresh.saved(item.style), owned + (c.bought ? item.number : 0)) << c.row << "/" << c.gold;
        EXPECT_EQ(fresh.run.gold(), c.bought ? c.gold - item.price : c.gold);
        EXPECT_GE(fresh.run.gold(), 0);
        if (c.bought) {
            // The counts beside the skill buttons change at once.
            EXPECT_EQ(fresh.textOf(fresh.shop->numberBoom), std::to_string(fresh.saved(data.numberBoom)));
            EXPECT_EQ(fresh.textOf(fresh.shop->numberTele), std::to_string(fresh.saved(data.numberTele)));
            EXPECT_EQ(fresh.textOf(fresh.shop->numberHint), std::to_string(fresh.saved(data.numberHint)));
            fresh.expectTab(false);
        } else {
            fresh.expectTab(true);  // the gold tab comes up
            // The label was created empty and a refused purchase does not write the counts, so it
            // is still empty.
            EXPECT_EQ(fresh.textOf(fresh.shop->numberHint), "");
        }
    }
}

TEST(GameManagerShopTest, TheShopGoldCountsToTheNewAmountInOneSecond) {
    LevelShop s;
    s.setGold(300);
    s.press(s.buy[2]);  // 150 gold
    s.run.seconds(0.5);
    const int midway = std::stoi(s.textOf(s.shop->textCoinInShop));
    // The text runs from 300 down to 150, so halfway through it lies strictly between the two.
    EXPECT_LT(midway, 300);
    EXPECT_GT(midway, 150);
    // Brings the total to 1.01 seconds, just past the end of the count.
    s.run.seconds(0.51);
    EXPECT_EQ(s.textOf(s.shop->textCoinInShop), "150");
    EXPECT_EQ(s.shop->myScore, 150);
}

struct VideoCase {
    const char* name;
    Answer answer;
    std::int32_t paid;
};
class LevelShopVideoTest : public ::testing::TestWithParam<VideoCase> {};

TEST_P(LevelShopVideoTest, GoldForAVideoOnlyWhenItPaysOut) {
    const VideoCase& c = GetParam();
    for (std::int32_t pack : {0, 2}) {
        LevelShop s;
        const std::int32_t before = s.run.gold();
        s.shop->SetBtGoldInShop(pack);
        EXPECT_EQ(s.run.gold(), before) << "nothing before the answer";
        s.run.answerVideo(c.answer);
        EXPECT_EQ(s.run.gold(), before + c.paid) << "pack " << pack;
        // Longer than the one-second count, so the text has reached its final amount.
        s.run.seconds(1.05);
        if (c.paid > 0) {
            EXPECT_EQ(s.textOf(s.shop->textCoinInShop), std::to_string(before + c.paid));
        }
        // The second request is made after a reward, a failure or a closed video alike; a pack
        // that stayed locked after its answer would leave the total at 1.
        s.shop->SetBtGoldInShop(pack);
        EXPECT_EQ(s.run.videoRequests(), 2) << "the pack can always be asked again";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, LevelShopVideoTest,
                         ::testing::Values(VideoCase{"reward", Answer::Reward, 70},
                                           VideoCase{"failed", Answer::Fail, 0},
                                           VideoCase{"closed", Answer::Close, 0}),
                         [](const ::testing::TestParamInfo<VideoCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(GameManagerShopTest, TheShopButtonAsksForAnAdAndOpensOnTheItemTab) {
    LevelShop s;
    // Starts on the gold tab, so the item tab expected below can only come from ShowShop.
    s.shop->ButonInShop(true);
    s.setGold(321);
    s.shop->ShowShop();
    EXPECT_EQ(s.run.java->interstitials, 1);
    EXPECT_EQ(s.run.data().backAndroid, State::PlayGameShop);
    EXPECT_EQ(s.textOf(s.shop->textCoinInShop), "321");
    EXPECT_TRUE(s.shown(s.shop->PanelShop));
    s.expectTab(false);
    s.run.seconds(0.55);
    EXPECT_TRUE(s.shown(s.shop->PanelShopItem)) << "the content shows once the window has popped";
}

TEST(GameManagerShopTest, ASkillWithoutItemsOpensTheShopOnItsLastTabWithoutAnAd) {
    LevelShop s;
    // The gold tab chosen here is the one ShowShopAds has to keep.
    s.shop->ButonInShop(true);
    s.shop->ShowShopAds();
    EXPECT_EQ(s.run.java->interstitials, 0);
    EXPECT_EQ(s.run.data().backAndroid, State::PlayGameShop);
    s.expectTab(true);
}

TEST(GameManagerShopTest, ClosingResetsToTheItemTabAndTheBackKeyCloses) {
    for (const bool byBackKey : {false, true}) {
        LevelShop s;
        s.shop->ShowShopAds();
        // Chosen after opening, so the return to the item tab can only come from closing.
        s.shop->ButonInShop(true);
        s.run.seconds(0.55);
        if (byBackKey) {
            s.run.pressBack();
        } else {
            s.shop->OutShop();
        }
        EXPECT_FALSE(s.shown(s.shop->PanelShop)) << byBackKey;
        EXPECT_EQ(s.run.data().backAndroid, State::Nothing);
        s.expectTab(false);
    }
}

}  // namespace
}  // namespace ck
