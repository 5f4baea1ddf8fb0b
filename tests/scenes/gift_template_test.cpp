// The shipped gift box template, shown by the gift timer in the stage grid and played with taps.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/interop/desktop_bridge.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/level_scene/game_setup.hpp"
#include "game/rewards/gift_control.hpp"
#include "title_run.hpp"

namespace ck {
namespace {

using test::TitleRun;

// Runs the gift tests from the stage grid. showGift() makes a box appear, and gift(), text() and
// gold() read the running game's state afresh at each call, so a value needed for comparison has
// to be saved before the tap that changes it.
class GiftGrid : public TitleRun {
public:
    GiftGrid() { engine.setBridge(std::make_unique<DesktopBridge>(engine.log())); }
    // The stage grid with a gift box from the scene's own timer.
    bool showGift() {
        // Backdating timeGift by 181 with checkGift cleared makes the scene's own timer find a
        // gift due. The test never instantiates the box itself, and the two frames give the timer
        // its turn before the box is looked for.
        GameData& saved = data();
        saved.checkGift = false;
        saved.timeGift = engine.time().time - 181;
        frames(2);
        return showing("giftbox(Clone)");
    }
    [[nodiscard]] GiftControl* gift() {
        // With no box in the scene the id is null and so is the result. The pointer belongs to the
        // box, so fetch it again for every new gift.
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
    // Rounds go on until outcomes 0, 1 and 2 have each been seen, 30 at most. Gold adds up across
    // rounds, which is why each round takes its own starting amount.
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
            // The spin has no fixed length here: frames run one at a time until btWheelGet shows,
            // 600 at most, and coin is read only after that.
            for (int i = 0; i < 600 && !run.showing("btWheelGet"); ++i) run.frames(1);
            ASSERT_TRUE(run.showing("btWheelGet"));
            take = "btWheelGet";
            expected = gift->coin;
        } else {
            const std::string panel = outcome == 0 ? "panelGiftCoin" : "panelGiftVideo";
            ASSERT_TRUE(run.showing(panel));
            // The expected pay comes from the label the player sees, textGiftCoin0 or
            // textGiftCoin1, so a label that differs from the sum paid fails the round.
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
        // Only outcome 0 leads to the triple reward here. Other gifts are dismissed, with a frame
        // to follow, before the next round sets the timer again.
        if (run.gift()->select != 0) {
            run.gift()->NoWait();
            run.frames(1);
            continue;
        }
        // Both numbers are taken while the gift still exists, as it is gone after back(). The gold
        // is checked after that step: a coin of 20 must show 60 and add 60.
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

// A stage as large as the board area takes, so little room is left around it.
const std::vector<std::string> kFullBoard{
    "#########", "#@      #", "# $   . #", "#       #", "#       #", "#       #",
    "#       #", "#       #", "#       #", "#       #", "#########",
};

// What a finger at point would touch with the gift out of the way, when it is a board piece or
// a control: what the gift must not take a tap from. Null otherwise.
ObjectId meantForSomethingElse(TitleRun& run, ObjectId gift, Vec2 point) {
    World& world = run.engine.world();
    // The gift is switched off just for the raycast, so the hit is whatever lies beneath it, and
    // switched on again before returning so that later probes find it unchanged.
    world.at(gift).setActive(false);
    const ObjectId hit = run.engine.ui().raycast(point);
    world.at(gift).setActive(true);
    const Object* o = world.get(hit);
    const bool other =
        o != nullptr && (o->getComponent<GameSetup>() != nullptr || o->getComponent<Button>() != nullptr);
    return other ? hit : ObjectId{};
}

TEST(GiftPlacementTest, TheBoxCoversNoBoardCellAndNoControlWhereverItAppears) {
    TitleRun run(std::vector<std::vector<std::string>>{kFullBoard});
    ASSERT_TRUE(run.openStage(0));
    GameData& data = run.data();
    World& world = run.engine.world();
    for (int draw = 0; draw < 12; ++draw) {
        SCOPED_TRACE(draw);
        const ObjectId gift = world.instantiate(data.gift, data.giftTrans);
        run.frames(1);
        const ObjectId box = world.at(gift).getComponent<GiftControl>()->giftBox;
        // The box as drawn now (shaking), and lifted by the hop that comes later, on a grid.
        const Affine2 m = world.worldMatrix(box);
        const Vec2 half = world.at(box).size * 0.5f;
        // The hop is 30 in the parent's units, brought to world units by the parent's scale: at a
        // scale of 0.5 it is 15.
        const float hop = 30 * world.at(world.at(box).parent()).transform.localScale.y;
        for (const float lift : {0.0f, hop}) {
            for (int i = 0; i <= 8; ++i) {
                for (int j = 0; j <= 8; ++j) {
                    // Steps 0 to 8 map to -1 to 1 in quarters, so 0 is one edge, 4 the middle and
                    // 8 the other edge: 81 points for each lift.
                    const Vec2 local{half.x * (static_cast<float>(i) / 4 - 1),
                                     half.y * (static_cast<float>(j) / 4 - 1)};
                    // The lift is applied after the matrix, so the box's own turning while it
                    // shakes does not tilt the hop.
                    const Vec2 at = m.apply(local) + Vec2{0, -lift};
                    if (const ObjectId other = meantForSomethingElse(run, gift, at))
                        ADD_FAILURE()
                            << "the box at " << at.x << ", " << at.y << " covers " << world.pathOf(other);
                }
            }
        }
        world.destroy(gift);
        run.frames(1);
    }
}

}  // namespace
}  // namespace ck
