/*
 * Plays the title scene's shop through the shared shop fixture: buying items, earning gold from a
 * video, switching tabs and folding the settings away. Saved values change at once and so does the
 * gold text outside the shop, while the text inside counts up or down over about a second, so
 * tests check the one before and the other after letting time pass.
 */
#include "game/title/play_game.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/audio/effect_setting.hpp"
#include "game/level_scene/shop_fixture.hpp"

namespace ck {
namespace {

using test::Answer;
using State = GameData::BackAndroid;

// The title shop with the gold text outside it and the place of the not-enough-gold notices.
class TitleShop : public test::ShopRun<PlayGame> {
public:
    TitleShop() {
        shop->textCointOutShop = label("CoinOutShop", {});
        notices = run.object("notgold");
        // The template for the notices, with the child they are expected to have; the copies
        // appear under the notgold object.
        const ObjectId notice = run.world().createTemplate("textNotGold");
        run.object("fade", notice);
        run.data().textNotGold = notice;
        shop->SetBtItemInShop();
        run.frame();
    }
    // Counts the copies shown, as each refused purchase adds one child here.
    [[nodiscard]] std::size_t noticeCount() { return run.world().at(notices).children().size(); }

    ObjectId notices;
};

TEST(PlayGameShopTest, APurchaseChangesGoldAtOnceOutsideAndCountsInside) {
    struct Case {
        std::size_t row;
        std::int32_t gold;
        bool bought;
    };
    // Row 0 is tried with enough gold and with too little; 100 for row 1 and 0 for row 2 add a
    // sale and a refusal at other rows.
    for (const Case c : {Case{0, 250, true}, Case{1, 100, true}, Case{0, 99, false}, Case{2, 0, false}}) {
        TitleShop s;
        const GameData::Data& item = s.run.data().listItem[c.row];
        s.setGold(c.gold);
        // Read before the press, so the check measures the change and does not depend on the
        // starting count.
        const std::int32_t owned = s.saved(item.style);
        s.press(s.buy[c.row]);
        const std::int32_t after = c.bought ? c.gold - item.price : c.gold;
        EXPECT_EQ(s.saved(item.style), owned + (c.bought ? item.number : 0)) << c.row << "/" << c.gold;
        EXPECT_EQ(s.run.gold(), after);
        EXPECT_EQ(s.noticeCount(), c.bought ? 0u : 1u) << "too little gold shows the notice";
        if (c.bought) {
            EXPECT_EQ(s.textOf(s.shop->textCointOutShop), std::to_string(after));
            // Slightly more than the second the inner text needs to reach the new amount.
            s.run.seconds(1.05);
            EXPECT_EQ(s.textOf(s.shop->textCoinInShop), std::to_string(after));
        } else {
            // A refusal must not write the outer text, which is still empty from its creation.
            EXPECT_EQ(s.textOf(s.shop->textCointOutShop), "");
        }
    }
}

TEST(PlayGameShopTest, GoldForAVideoOnlyWhenItPaysOut) {
    for (const Answer answer : {Answer::Reward, Answer::Fail, Answer::Close}) {
        TitleShop s;
        const std::int32_t before = s.run.gold();
        // This button is worth 70 gold, paid only on the Reward answer; a failed or closed video
        // leaves the amount alone.
        s.shop->SetBtGoldInShop(1);
        s.run.answerVideo(answer);
        const std::int32_t expected = before + (answer == Answer::Reward ? 70 : 0);
        EXPECT_EQ(s.run.gold(), expected);
        if (answer == Answer::Reward) {
            EXPECT_EQ(s.textOf(s.shop->textCointOutShop), std::to_string(expected));
            s.run.seconds(1.05);
            EXPECT_EQ(s.textOf(s.shop->textCoinInShop), std::to_string(expected));
        }
    }
}

TEST(PlayGameShopTest, TheShopKeepsItsTabUntilClosedAndThenOpensOnTheGoldTab) {
    TitleShop s;
    // False selects the item tab and true the gold tab, here and in expectTab().
    s.shop->ButonInShop(false);
    s.setGold(77);
    s.shop->InShop();
    EXPECT_EQ(s.run.data().backAndroid, State::TitleShop);
    EXPECT_EQ(s.textOf(s.shop->textCoinInShop), "77");
    EXPECT_TRUE(s.shown(s.shop->PanelShop));
    s.expectTab(false);
    EXPECT_EQ(s.run.java->interstitials, 0) << "no advertisement in the title shop";
    s.run.seconds(0.55);

    s.run.pressBack();
    EXPECT_FALSE(s.shown(s.shop->PanelShop));
    EXPECT_EQ(s.run.data().backAndroid, State::Nothing);
    // Closing already resets the tab, while the panel is hidden, so the next InShop() finds the
    // gold tab in place.
    s.expectTab(true);

    s.shop->InShop();
    s.expectTab(true);
    s.shop->OutShop();
    // Opens directly on the item tab, overriding the reset made by closing.
    s.shop->InShopItem();
    s.expectTab(false);
    EXPECT_EQ(s.run.data().backAndroid, State::TitleShop);
}

TEST(PlayGameShopTest, OpeningTheShopFoldsTheSettingsBack) {
    TitleShop s;
    auto& fold = s.run.world().at(s.run.object("EffectSetting")).addComponent<EffectSetting>();
    fold.btAudio = s.run.object("btAudio");
    s.run.frame();
    fold.Effect();
    s.run.seconds(0.55);
    // Makes sure the settings were really unfolded, since the checks after the shop opens would
    // otherwise pass without any folding.
    ASSERT_TRUE(s.run.world().at(fold.btAudio).activeSelf());
    s.shop->InShopItem();
    // Checked without letting time pass: the flag and the audio button change at once, whereas
    // isClick returns only after the folding has run its course.
    EXPECT_FALSE(fold.isOn);
    EXPECT_FALSE(s.run.world().at(fold.btAudio).activeSelf());
    s.run.seconds(0.55);
    EXPECT_TRUE(fold.isClick) << "the settings button works again once folded";
}

}  // namespace
}  // namespace ck
