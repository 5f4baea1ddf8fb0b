/*
 * Checks how the saved gold changes and how a refused purchase is announced, by running a small
 * scene in a real engine. GoldScene builds the world, then a test calls AddGold or NapGold on the
 * shared GameData and steps a counted number of frames before it looks at the saved amount, the
 * label texts or the notices. Time is measured in frames of 1/60 s, so 30 frames stand for half a
 * second and 60 for a whole one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/progress/game_data.hpp"
#include "game/progress/text_not_gold.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Labels {
    bool inShop = true;
    bool outShop = true;
    bool noticeParent = true;
};

// A scene with the saved-data service and whichever gold labels and notice place a case asks for.
struct GoldScene {
    // The build step keeps this, so the object must stay where it was built, and a copy of labels,
    // so the step does not depend on the parameter still being there when it runs.
    explicit GoldScene(Labels labels = {}) {
        engine.scenes().registerScene(0, {"gold", [this, labels](SceneBuild& build) {
                                              build.step([this, labels] { buildScene(labels); });
                                          }});
        engine.scenes().loadNow(0);
        engine.frame(kFrame);
    }

    void buildScene(Labels labels) {
        World& world = engine.world();
        const ObjectId service = world.create("GameData");
        auto& gameData = world.at(service).addComponent<GameData>();
        // NapGold makes its notices from this template, so the position set on the next line is
        // the one the slide test expects a new notice to start from.
        gameData.textNotGold = world.createTemplate("textNotGold");
        world.at(gameData.textNotGold).transform.localPosition = {36, 12, 0};
        world.at(gameData.textNotGold).addComponent<TextNotGold>();
        // The words hang below the picture and the picture below the template. The fade test walks
        // down that chain with children().front(), so another child placed first would change what
        // it reads.
        const ObjectId picture = world.create("notice", gameData.textNotGold);
        world.at(picture).addComponent<Image>();
        world.at(world.create("words", picture)).addComponent<Text>().text = "Not enough gold";
        // Nothing here hands the labels to GameData. The test expects it to have found them by
        // itself after AddGold, and to hold no reference where the object was not created.
        if (labels.inShop) world.at(world.create("CoinInShop")).addComponent<Text>();
        if (labels.outShop) world.at(world.create("CoinOutShop")).addComponent<Text>();
        if (labels.noticeParent) world.create("notgold");
    }

    GameData& data() { return *GameData::Instance; }
    [[nodiscard]] std::string text(const char* name) {
        const ObjectId id = engine.world().find(name);
        // "(none)" is not a number and std::stoi would throw on it, so the text is converted only
        // in cases that have the label. An object found under the name must carry a Text.
        return id ? engine.world().at(id).getComponent<Text>()->text : "(none)";
    }
    [[nodiscard]] std::vector<ObjectId> notices() {
        const ObjectId parent = engine.world().find("notgold");
        return parent ? engine.world().at(parent).children() : std::vector<ObjectId>{};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }

    Engine engine;
};

struct AddGoldCase {
    const char* name;
    Labels labels;
    std::int32_t coin;
};

class AddGoldTest : public ::testing::TestWithParam<AddGoldCase> {};

TEST_P(AddGoldTest, SavesAtOnceSetsTheOutsideTextAndCountsTheShopText) {
    const AddGoldCase& c = GetParam();
    GoldScene run(c.labels);
    const std::int32_t before = run.data().get(run.data().gold);
    // The amounts that follow, and the range for the half-way text, start from the 100 gold of a
    // first launch, so the test stops here if that is not what it finds.
    ASSERT_EQ(before, 100);
    const std::string after = std::to_string(before + c.coin);
    run.data().AddGold(c.coin);
    EXPECT_EQ(run.data().get(run.data().gold), before + c.coin) << "saved at the moment of the call";
    if (c.labels.outShop) {
        EXPECT_EQ(run.text("CoinOutShop"), after) << "the outside text jumps";
    }
    EXPECT_EQ(static_cast<bool>(run.data().textCoinInShop), c.labels.inShop);
    EXPECT_EQ(static_cast<bool>(run.data().textCointOutShop), c.labels.outShop);

    run.frames(30);
    if (c.labels.inShop) {
        // Strictly between the old and the new amount, whichever way it counts.
        const int sign = c.coin > 0 ? 1 : -1;
        // The sign turns spending into a rise, so one pair of checks serves both directions: for
        // 100 to 40, a text of 70 becomes -70, which lies between -100 and -40.
        const int halfway = std::stoi(run.text("CoinInShop"));
        EXPECT_GT(halfway * sign, before * sign);
        EXPECT_LT(halfway * sign, (before + c.coin) * sign);
    }
    run.frames(30);
    if (c.labels.inShop) {
        EXPECT_EQ(run.text("CoinInShop"), after) << "the count ends on the saved amount in 1 s";
    }
    // Without the shop text no count starts, so myScore stays at 100 while the saved gold is
    // already 170.
    EXPECT_EQ(run.data().myScore, c.labels.inShop ? before + c.coin : before)
        << "only a count moves the counter state on";
}

INSTANTIATE_TEST_SUITE_P(Labels, AddGoldTest,
                         ::testing::Values(AddGoldCase{"BothLabels", {true, true, true}, 70},
                                           AddGoldCase{"OnlyTheShop", {true, false, true}, 70},
                                           AddGoldCase{"OnlyOutside", {false, true, true}, 70},
                                           AddGoldCase{"NoLabels", {false, false, true}, 70},
                                           AddGoldCase{"Spending", {true, true, true}, -60}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(AddGoldTest, AHugeRewardSaturatesInsteadOfWrapping) {
    GoldScene run;
    // Ten below the limit plus 1000 does not fit in 32 bits, so the amount has to stop at
    // INT32_MAX. The second half does the same at the lower end.
    run.data().set(run.data().gold, INT32_MAX - 10);
    run.data().AddGold(1000);
    EXPECT_EQ(run.data().get(run.data().gold), INT32_MAX);
    run.data().set(run.data().gold, INT32_MIN + 10);
    run.data().AddGold(-1000);
    EXPECT_EQ(run.data().get(run.data().gold), INT32_MIN);
}

TEST(NapGoldTest, EachNoticeSlidesFadesAndGoesOnItsOwnTiming) {
    GoldScene run;
    // Three refused purchases in quick succession, 0.2 s apart.
    std::vector<ObjectId> made;
    for (int i = 0; i < 3; ++i) {
        run.data().NapGold();
        ASSERT_EQ(run.notices().size(), made.size() + 1);
        made.push_back(run.notices().back());
        const Object& notice = run.engine.world().at(made.back());
        EXPECT_EQ(notice.name, "textNotGold(Clone)");
        EXPECT_FLOAT_EQ(notice.transform.localPosition.x, 36) << "starts where the template places it";
        EXPECT_FLOAT_EQ(notice.transform.localPosition.y, 12);
        if (i < 2) run.frames(12);
    }
    // Frame 0 is the last notice's creation; notice i was made 12 * (2 - i) frames earlier.
    auto ageOf = [](int i, int frame) { return frame + 12 * (2 - i); };
    // At frame 1 the notices are 25, 13 and 1 frames old. The loop runs to 100 so that the
    // youngest also passes age 91, where it must be gone.
    for (int frame = 1; frame <= 100; ++frame) {
        run.frames(1);
        for (int i = 0; i < 3; ++i) {
            const Object* notice = run.engine.world().get(made[i]);
            const int age = ageOf(i, frame);
            if (age == 30) {
                ASSERT_NE(notice, nullptr);
                EXPECT_NEAR(notice->transform.localPosition.x, 0, 0.01) << "at local X 0 after 0.5 s";
            }
            // The end is due at age 90, which is 1.5 s. Ages 89 and 90 are left unchecked, so
            // rounding in the summed frame times cannot fail the test.
            if (age <= 88) {
                EXPECT_NE(notice, nullptr) << "notice " << i << " at frame " << age;
            }
            if (age >= 91) {
                EXPECT_EQ(notice, nullptr) << "notice " << i << " gone 1.5 s after it was made";
            }
        }
    }
    EXPECT_TRUE(run.notices().empty());
}

TEST(NapGoldTest, TheWordsFadeWithTheirPicture) {
    GoldScene run;
    run.data().NapGold();
    const ObjectId notice = run.notices().back();
    World& world = run.engine.world();
    const ObjectId picture = world.at(notice).children().front();
    const ObjectId words = world.at(picture).children().front();
    run.frames(60);  // half-way through the fade
    // Picture and words each have a colour of their own, so both alphas are read. They may differ
    // by up to 3 of 255 steps.
    const auto pictureAlpha = world.at(picture).getComponent<Image>()->color.a;
    const auto wordsAlpha = world.at(words).getComponent<Text>()->color.a;
    EXPECT_GT(pictureAlpha, 0);
    EXPECT_LT(pictureAlpha, 255);
    EXPECT_NEAR(wordsAlpha, pictureAlpha, 3);
}

TEST(NapGoldTest, WithoutItsPlaceNothingIsShown) {
    GoldScene run({true, true, false});
    // Counting the objects of the whole world also catches a notice that was made but attached
    // somewhere else.
    const std::size_t before = run.engine.world().objectCount();
    run.data().NapGold();
    run.frames(2);
    EXPECT_EQ(run.engine.world().objectCount(), before);
}

}  // namespace
}  // namespace ck
