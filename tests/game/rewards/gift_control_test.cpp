/*
 * Takes a gift box through its life: it hops, can be dragged, goes away after five seconds, or is
 * opened by a tap that draws gold (0), gold after a video (1) or a wheel (2). GiftRun places a
 * copy of a small template in a running EconomyRun, and openedWith tries seeds until the tap draws
 * the wanted outcome. Tests then press buttons, answer videos and run frames, and compare panels,
 * gold and the GameData fields checkGift, timeGift and backAndroid. A finished gift destroys
 * itself, so a GiftControl pointer is valid only until then.
 */
#include "game/rewards/gift_control.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/rewards/economy_fixture.hpp"

namespace ck {
namespace {

using test::Answer;
using test::Backend;
using test::EconomyRun;

// Used both as the table the gift draws from and as the wheel's slots, where slot k pays
// kAmounts[k]. The four values must differ, since one test counts the distinct amounts drawn.
constexpr std::array<std::int32_t, 4> kAmounts{20, 40, 60, 100};

ObjectId part(World& w, ObjectId parent, const std::string& name, Vec2 at = {}, bool active = true) {
    const ObjectId id = w.create(name, parent);
    w.at(id).transform.localPosition = {at.x, at.y, 0};
    w.at(id).size = {80, 80};
    w.at(id).setActive(active);
    return id;
}

ObjectId control(World& w, ObjectId parent, const std::string& name, Vec2 at, bool active = true) {
    const ObjectId id = part(w, parent, name, at, active);
    w.at(id).addComponent<Image>();
    w.at(id).addComponent<Button>();
    return id;
}

ObjectId text(World& w, ObjectId parent, const std::string& name) {
    const ObjectId id = part(w, parent, name);
    w.at(id).addComponent<Text>();
    return id;
}

// The gift template in miniature: every part the component drives, its two sounds, and the
// wheel's take and triple buttons wired through the component's own control table.
ObjectId giftTemplate(World& w) {
    // The handles stored below name the template's own parts. The copy works only if instantiate()
    // turns them into handles to its own parts, which the first test checks.
    const ObjectId root = w.createTemplate("giftbox");
    // Two sources sit on the same object, and the copy is expected to hold both in audioReward.
    // The tests tell them apart by voice name, counting wheel steps by "giftTick".
    auto& reward = w.at(root).addComponent<AudioSource>();
    reward.voiceName = "giftReward";
    reward.clip = AudioClip("item_collect");
    auto& tick = w.at(root).addComponent<AudioSource>();
    tick.voiceName = "giftTick";
    tick.clip = AudioClip("spin");
    auto& g = w.at(root).addComponent<GiftControl>();
    g.coinNumber = kAmounts;
    // Two nested objects keep two motions apart: the holder takes the random spot and follows a
    // drag, while the box inside it hops relative to the holder.
    g.giftBoxtrans = part(w, root, "holder");
    g.giftBox = part(w, g.giftBoxtrans, "btGift");
    w.at(g.giftBox).size = {160, 160};
    w.at(g.giftBox).addComponent<Image>().raycastTarget = true;
    w.at(g.giftBox).addComponent<GiftBoxTouch>();
    for (std::size_t k = 0; k < 3; ++k)
        g.panelSelect[k] = part(w, root, "panel" + std::to_string(k), {}, false);
    g.textCoin[0] = text(w, g.panelSelect[0], "amount0");
    g.textCoin[1] = text(w, g.panelSelect[1], "amount1");
    // The panel index is the drawn outcome, so the wheel is panel 2. It has no textCoin entry,
    // since its amount is known only once the pointer stops.
    const ObjectId wheel = g.panelSelect[2];
    // Button centres lie 200 apart across and 100 apart down while each button is 80 by 80, so a
    // tap at one centre cannot land on a neighbour.
    g.btSpin = control(w, wheel, "btSpin", {-100, 300});
    g.btLater = control(w, wheel, "btLater", {100, 300});
    g.btX = control(w, wheel, "btWheelGet", {-100, 400}, false);
    g.btX3 = control(w, wheel, "btWheelX3", {100, 400}, false);
    // Starts at x 0, which is none of the four stops at -150, -50, 50 and 150. A pointer that did
    // not move is therefore not mistaken for one that stopped on a slot.
    g.arrow = part(w, wheel, "arrow", {0, -250});
    for (std::size_t k = 0; k < 4; ++k) {
        g.arrowPos[k] =
            part(w, wheel, "arrowPos" + std::to_string(k), {-150.0f + 100.0f * static_cast<float>(k), -250});
        g.boxPanel2[k] =
            part(w, wheel, "slot" + std::to_string(k), {-150.0f + 100.0f * static_cast<float>(k), -150});
        // All slots start with the same sprite, so the one the wheel stops on can be recognised by
        // its change to BoxHalo.
        w.at(g.boxPanel2[k]).addComponent<Image>().sprite = "gift_box";
    }
    g.PanelX3 = part(w, root, "panelX3", {}, false);
    g.textX3 = text(w, g.PanelX3, "amountX3");
    g.effectStar = part(w, root, "sparkle", {}, false);
    g.loadingGift = part(w, root, "loading", {}, false);
    g.loadingX3 = part(w, root, "loadingX3", {0, 260}, false);
    g.overlay = part(w, root, "overlay", {}, false);
    // A tap on one of the copy's wheel buttons reaches its method through this table, so the tests
    // that tap btSpin, btLater or btX depend on these pairs.
    g.controls = {{g.btX, &GiftControl::Get},
                  {g.btX3, &GiftControl::GetX3},
                  {g.btSpin, &GiftControl::Spin},
                  {g.btLater, &GiftControl::NoWait}};
    return root;
}

// A gift shown in a running game, as the gift timer makes one.
class GiftRun {
public:
    explicit GiftRun(std::uint64_t seed, Backend backend = Backend::Java) : run(backend, seed) {
        World& w = run.world();
        const ObjectId place = run.object("GiftTrans");
        w.at(place).transform.localPosition = {360, 640, 0};
        const ObjectId shop = run.object("CoinInShop");
        w.at(shop).addComponent<Text>();
        templ = giftTemplate(w);
        copy = w.instantiate(templ, place);
        // Cleared before the first frame, so a test that later finds checkGift true knows that
        // opening the gift set it.
        run.data().checkGift = false;
        run.frame();
    }

    // Looks the copy up again on each call and gives null once it is gone or marked destroyed. The
    // helpers that use the result directly, such as tapBox() and spinToStop(), need a living gift.
    [[nodiscard]] GiftControl* gift() {
        Object* o = run.world().get(copy);
        return o != nullptr && !o->destroyed() ? o->getComponent<GiftControl>() : nullptr;
    }
    [[nodiscard]] bool alive() { return gift() != nullptr; }
    // A handle whose object no longer exists counts as not shown, whereas textOf() needs the
    // object to be there.
    [[nodiscard]] bool shown(ObjectId id) {
        const Object* o = run.world().get(id);
        return o != nullptr && o->activeInHierarchy();
    }
    [[nodiscard]] std::string textOf(ObjectId id) { return run.world().at(id).getComponent<Text>()->text; }
    void tapBox() { run.tap(gift()->giftBox); }
    // Until the wheel shows its take button, at most `limit` seconds.
    void spinToStop(double limit = 20) {
        // The limit is game time, and running into it ends the loop without a failure, so the
        // caller has to assert that the take button is shown.
        const double end = run.engine.time().time + limit;
        while (!shown(gift()->btX) && run.engine.time().time < end) run.frame();
    }

    EconomyRun run;
    ObjectId templ;
    ObjectId copy;
};

// The first seed from `from` whose gift draws `outcome` when tapped (with the video outcome's
// video still pending).
std::unique_ptr<GiftRun> openedWith(std::int32_t outcome, std::uint64_t from = 1,
                                    Backend backend = Backend::Java) {
    // Each seed gets a complete new run, and a run with the wrong outcome is destroyed before the
    // next is built. The gift returned has already been tapped: for outcome 1 its video is
    // requested, or already paid with Backend::StandIn. The result is null after 200 misses, so
    // callers assert it first.
    for (std::uint64_t seed = from; seed < from + 200; ++seed) {
        auto gift = std::make_unique<GiftRun>(seed, backend);
        gift->tapBox();
        if (gift->gift()->select == outcome) return gift;
    }
    ADD_FAILURE() << "no seed draws outcome " << outcome;
    return nullptr;
}

bool isAmount(std::int32_t coin) {
    return std::find(kAmounts.begin(), kAmounts.end(), coin) != kAmounts.end();
}

TEST(GiftControlTest, ACopyDrivesItsOwnPartsAndSitsAtRandomWithinItsArea) {
    GiftRun g(7);
    GiftControl& gift = *g.gift();
    World& w = g.run.world();
    // Every handle names a part of the copy, never of the template.
    for (ObjectId id :
         {gift.giftBox, gift.giftBoxtrans, gift.panelSelect[2], gift.btX, gift.arrowPos[3], gift.textX3}) {
        // Climbs the parents until it meets the copy or runs out of them. A part of the template
        // ends at another root and fails the comparison.
        ObjectId at = id;
        while (w.get(w.at(at).parent()) != nullptr && at != g.copy) at = w.at(at).parent();
        EXPECT_EQ(at, g.copy) << w.pathOf(id);
    }
    EXPECT_EQ(w.at(g.copy).name, "giftbox(Clone)");
    // The spot is relative to GiftTrans at {360, 640}, so these bounds put the box between 100 and
    // 619 across and between 140 and 1139 down.
    const Vec3 spot = w.at(gift.giftBoxtrans).transform.localPosition;
    EXPECT_GE(spot.x, -260);
    EXPECT_LE(spot.x, 259);
    EXPECT_GE(spot.y, -500);
    EXPECT_LE(spot.y, 499);
    EXPECT_EQ(gift.audioReward.size(), 2u);
    // The state of an unopened gift: no outcome drawn yet, and a tap is accepted.
    EXPECT_EQ(gift.select, -1);
    EXPECT_TRUE(gift.click);
}

TEST(GiftControlTest, TheBoxHopsUpAndLandsWhereItWas) {
    GiftRun g(7);
    const ObjectId box = g.gift()->giftBox;
    // The local y leaves out the holder's random spot, so the hop measures the same for any seed.
    const float restY = g.run.world().at(box).transform.localPosition.y;
    float lowest = restY, highest = restY;
    // 240 frames are 4 seconds, inside the 5-second life, so the box still exists on the last
    // frame.
    for (int frame = 0; frame < 240; ++frame) {  // the 1 s shake, then about four hops
        g.run.frame();
        const float y = g.run.world().at(box).transform.localPosition.y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    // Y grows downwards: up is a smaller y.
    EXPECT_NEAR(restY - lowest, 30, 1e-3);
    // highest starts at restY and only grows, so this fails if the box sinks below its resting
    // place at any frame.
    EXPECT_NEAR(highest, restY, 1e-3);
}

TEST(GiftControlTest, OutcomesAreEvenAndEveryAmountComesFromTheTable) {
    std::map<std::int32_t, int> outcomes;
    std::map<std::int32_t, int> amounts;
    constexpr int kSeeds = 240;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        GiftRun g(seed, Backend::StandIn);
        g.tapBox();
        const GiftControl& gift = *g.gift();
        ++outcomes[gift.select];
        // The wheel has no amount until it is spun, so outcome 2 counts towards the outcomes only.
        if (gift.select == 2) continue;
        // The stand-in pays the video outcome at once, so both reward panels are open now.
        ASSERT_TRUE(isAmount(gift.coin)) << "seed " << seed << " coin " << gift.coin;
        EXPECT_EQ(g.textOf(gift.textCoin[static_cast<std::size_t>(gift.select)]), std::to_string(gift.coin));
        ++amounts[gift.coin];
    }
    // The loop below visits only outcomes that were drawn, so a missing one has to be caught here.
    ASSERT_EQ(outcomes.size(), 3u);
    // A third each, give or take what 240 draws scatter (a missing or doubled outcome is far off).
    for (const auto& [outcome, count] : outcomes) {
        // An even split is 80 each, and the bounds accept 49 to 119.
        EXPECT_GT(count, kSeeds / 5) << "outcome " << outcome;
        EXPECT_LT(count, kSeeds / 2) << "outcome " << outcome;
    }
    EXPECT_EQ(amounts.size(), kAmounts.size()) << "every amount of the table is drawn";
}

// Compares the outcome, the amount and the resting spot, so each of these draws has to come from
// the engine's seeded generator and not from a source of its own.
TEST(GiftControlTest, TheSameSeedOpensTheSameGift) {
    for (std::uint64_t seed : {3u, 11u, 29u}) {
        GiftRun a(seed, Backend::StandIn);
        GiftRun b(seed, Backend::StandIn);
        a.tapBox();
        b.tapBox();
        EXPECT_EQ(a.gift()->select, b.gift()->select) << seed;
        EXPECT_EQ(a.gift()->coin, b.gift()->coin) << seed;
        EXPECT_EQ(a.run.world().at(a.gift()->giftBoxtrans).transform.localPosition,
                  b.run.world().at(b.gift()->giftBoxtrans).transform.localPosition);
    }
}

TEST(GiftControlTest, GoldAtOnceThenTripledByVideoAndTakenWithTheBackKey) {
    auto g = openedWith(0);
    ASSERT_TRUE(g);
    GiftControl* gift = g->gift();
    GameData& data = g->run.data();
    const std::int32_t before = g->run.gold();

    // The reward panel, with the Back key set to take it.
    EXPECT_FALSE(g->shown(gift->giftBox));
    EXPECT_TRUE(g->shown(gift->panelSelect[0]));
    EXPECT_TRUE(g->shown(gift->effectStar));
    EXPECT_TRUE(data.checkGift);
    EXPECT_EQ(data.backAndroid, GameData::BackAndroid::GiftGet);
    const std::int32_t coin = gift->coin;
    ASSERT_TRUE(isAmount(coin));

    gift->GetX3();
    EXPECT_FALSE(gift->x3);
    EXPECT_EQ(g->run.videoRequests(), 1);
    gift->GetX3();
    EXPECT_EQ(g->run.videoRequests(), 1) << "a second triple request while one is pending does nothing";
    EXPECT_FALSE(g->shown(gift->PanelX3)) << "nothing before the video pays out";

    g->run.answerVideo(Answer::Reward);
    EXPECT_TRUE(g->shown(gift->PanelX3));
    EXPECT_FALSE(g->shown(gift->panelSelect[0]));
    // The triple replaces the plain amount: a draw of 40 shows 120 here and pays 120 below, not
    // 160.
    EXPECT_EQ(g->textOf(gift->textX3), std::to_string(3 * coin));
    EXPECT_EQ(data.backAndroid, GameData::BackAndroid::GiftGetx3);
    EXPECT_EQ(g->run.gold(), before) << "gold is paid only when taken";

    // The pause puts 2 seconds between opening and taking, so the timeGift check at the end can
    // tell a timer restarted on taking from one set earlier.
    g->run.seconds(2);
    g->run.pressBack();
    // The gift has been destroyed here, so the local pointer must not be used again and the
    // remaining checks go through the run and its data.
    EXPECT_FALSE(g->alive());
    EXPECT_EQ(g->run.gold(), before + 3 * coin);
    EXPECT_EQ(g->textOf(g->run.world().find("CoinInShop")), std::to_string(before + 3 * coin));
    EXPECT_EQ(data.backAndroid, GameData::BackAndroid::Nothing);
    EXPECT_FALSE(data.checkGift);
    // pressBack() runs two frames and the gift is taken on the first, so the stored time may lag
    // the clock by a frame. Two frames of tolerance, about 0.033 s, cover that.
    EXPECT_NEAR(data.timeGift, g->run.engine.time().time, 2 * test::kFrame) << "the gift timer restarts";
}

TEST(GiftControlTest, TheBackKeyTakesThePlainRewardOnce) {
    auto g = openedWith(0);
    ASSERT_TRUE(g);
    const std::int32_t before = g->run.gold();
    // Read before taking, because gift() gives null afterwards.
    const std::int32_t coin = g->gift()->coin;
    // Get() is called between frames and Back is delivered by the next one, so the second take
    // meets a gift that has already paid. Gold must rise by coin, not by twice coin.
    g->gift()->Get();  // a button in the same frame as the Back key
    g->run.engine.pushInput(KeyEvent{key::kBack, true, false});
    g->run.frame();
    EXPECT_FALSE(g->alive());
    EXPECT_EQ(g->run.gold(), before + coin) << "paid once";
}

TEST(GiftControlTest, AVideoClosedBeforeItsRewardArrivesStillTriplesTheGold) {
    auto g = openedWith(0);
    ASSERT_TRUE(g);
    // One request gets two messages: the close must leave it open so that the reward after it
    // still has something to complete.
    g->gift()->GetX3();
    g->run.answerVideo(Answer::Close);
    EXPECT_FALSE(g->gift()->x3) << "a close is no answer: the triple button stays spent";
    EXPECT_FALSE(g->shown(g->gift()->PanelX3));
    g->run.answerVideo(Answer::Reward);
    EXPECT_TRUE(g->shown(g->gift()->PanelX3));
    EXPECT_EQ(g->run.data().backAndroid, GameData::BackAndroid::GiftGetx3);
}

TEST(GiftControlTest, TheVideoOutcomeOpensItsPanelOnlyWhenTheVideoPaysOut) {
    auto g = openedWith(1);
    ASSERT_TRUE(g);
    GiftControl* gift = g->gift();
    // The tap inside openedWith already asked for this video, so the count is 1 before the test
    // does anything.
    EXPECT_EQ(g->run.videoRequests(), 1);
    EXPECT_FALSE(g->shown(gift->panelSelect[1]));
    EXPECT_TRUE(g->run.data().checkGift);
    g->run.seconds(6);
    EXPECT_TRUE(g->alive()) << "an opened gift outlives the 5 s life";
    g->run.answerVideo(Answer::Reward);
    EXPECT_TRUE(g->shown(gift->panelSelect[1]));
    EXPECT_TRUE(isAmount(gift->coin));
    EXPECT_EQ(g->textOf(gift->textCoin[1]), std::to_string(gift->coin));
    EXPECT_EQ(g->run.data().backAndroid, GameData::BackAndroid::GiftGet);
}

// A video that never pays out gives its button back.
// The Java side's messages for one video that paid nothing: a close alone answers nothing, so
// each ends with the failure.
struct RearmCase {
    const char* name;
    std::vector<Answer> answers;
};
class GiftRearmTest : public ::testing::TestWithParam<RearmCase> {};

// The first request ends unpaid, so x3 must be true again for the second GetX3() to reach the
// bridge and bring the count to 2.
TEST_P(GiftRearmTest, TheTripleButtonWorksAgain) {
    auto g = openedWith(0);
    ASSERT_TRUE(g);
    g->gift()->GetX3();
    for (const Answer answer : GetParam().answers) g->run.answerVideo(answer);
    EXPECT_TRUE(g->gift()->x3);
    EXPECT_FALSE(g->shown(g->gift()->PanelX3));
    EXPECT_TRUE(g->shown(g->gift()->panelSelect[0])) << "the reward can still be taken";
    g->gift()->GetX3();
    EXPECT_EQ(g->run.videoRequests(), 2);
    g->run.answerVideo(Answer::Reward);
    EXPECT_TRUE(g->shown(g->gift()->PanelX3));
}

TEST_P(GiftRearmTest, TheSpinButtonWorksAgain) {
    auto g = openedWith(2);
    ASSERT_TRUE(g);
    g->run.tap(g->gift()->btSpin);
    EXPECT_TRUE(g->gift()->checkSpin);
    for (const Answer answer : GetParam().answers) g->run.answerVideo(answer);
    EXPECT_FALSE(g->gift()->checkSpin);
    EXPECT_TRUE(g->shown(g->gift()->btSpin));
    g->run.tap(g->gift()->btSpin);
    // Both requests come from the two taps on btSpin, which also shows that opening the wheel asks
    // for no video.
    EXPECT_EQ(g->run.videoRequests(), 2);
}

TEST_P(GiftRearmTest, TheBoxComesBackFreshWithANewLife) {
    auto g = openedWith(1);
    ASSERT_TRUE(g);
    // This second separates the old life from a new one. Had the first life run on, 1 + 4.5
    // seconds would pass its 5-second end and the gift would be gone at the first check. Counted
    // from the failure, 4.5 is still inside and 5.1 is past it.
    g->run.seconds(1);
    for (const Answer answer : GetParam().answers) g->run.answerVideo(answer);
    GiftControl* gift = g->gift();
    EXPECT_TRUE(g->shown(gift->giftBox));
    EXPECT_EQ(gift->select, -1);
    EXPECT_TRUE(gift->click);
    EXPECT_FALSE(g->run.data().checkGift) << "a new gift period may begin";
    g->run.seconds(4.5);
    EXPECT_TRUE(g->alive()) << "the 5 s life starts again";
    g->run.seconds(0.6);
    EXPECT_FALSE(g->alive());
}

INSTANTIATE_TEST_SUITE_P(Answers, GiftRearmTest,
                         ::testing::Values(RearmCase{"failed", {Answer::Fail}},
                                           RearmCase{"closedThenFailed", {Answer::Close, Answer::Fail}}),
                         [](const ::testing::TestParamInfo<RearmCase>& param) {
                             return std::string(param.param.name);
                         });

// The three ways a gift asks for a video: the video outcome (its tap asks), the triple and the spin.
struct VideoRequest {
    const char* name;
    // Passed to openedWith(), so the gift is already open on this outcome when ask runs.
    std::int32_t outcome;
    bool middle;  // the middle label with the overlay, else the one over the panel's buttons
    // A plain function pointer, so the table's lambdas can capture nothing and get the run as
    // their argument. The video outcome's is empty because the opening tap has already asked.
    void (*ask)(GiftRun&);
    bool (*paid)(GiftRun&);  // what the video's reward brings is on screen
};
const VideoRequest kVideoRequests[] = {
    {"videoOutcome", 1, true, [](GiftRun&) {}, [](GiftRun& g) { return g.shown(g.gift()->panelSelect[1]); }},
    {"triple", 0, false, [](GiftRun& g) { g.gift()->GetX3(); },
     [](GiftRun& g) { return g.shown(g.gift()->PanelX3); }},
    {"spin", 2, false, [](GiftRun& g) { g.run.tap(g.gift()->btSpin); },
     [](GiftRun& g) { return !g.shown(g.gift()->btSpin) && !g.shown(g.gift()->btLater); }},
};

TEST(GiftControlTest, ALoadingLabelShowsUntilTheVideoIsAnswered) {
    // Each list is the full set of messages for one video and ends with the one that settles it.
    // Three requests with four endings make twelve runs.
    const std::vector<Answer> endings[] = {
        {Answer::Reward}, {Answer::Close, Answer::Reward}, {Answer::Fail}, {Answer::Close, Answer::Fail}};
    for (const VideoRequest& request : kVideoRequests) {
        for (const std::vector<Answer>& answers : endings) {
            SCOPED_TRACE(std::string(request.name) + " answered in " + std::to_string(answers.size()));
            auto g = openedWith(request.outcome);
            ASSERT_TRUE(g);
            request.ask(*g);
            GiftControl* gift = g->gift();
            const ObjectId label = request.middle ? gift->loadingGift : gift->loadingX3;
            const ObjectId other = request.middle ? gift->loadingX3 : gift->loadingGift;
            EXPECT_TRUE(g->shown(label));
            EXPECT_FALSE(g->shown(other));
            EXPECT_EQ(g->shown(gift->overlay), request.middle);
            // Posts all messages but the last. A single answer skips the loop, and comparing i + 1
            // avoids subtracting from an unsigned size.
            for (std::size_t i = 0; i + 1 < answers.size(); ++i) {
                g->run.answerVideo(answers[i]);
                EXPECT_TRUE(g->shown(label)) << "a close is no answer";
            }
            g->run.answerVideo(answers.back());
            EXPECT_FALSE(g->shown(label));
            EXPECT_FALSE(g->shown(gift->overlay));
            // Checked in both directions: a reward must bring its result, and a failure must not.
            EXPECT_EQ(request.paid(*g), answers.back() == Answer::Reward);
        }
    }
}

// Here the answer arrives while the request is still being made. A label raised only after asking
// would stay on, because no later answer would come to hide it.
TEST(GiftControlTest, AVideoThatPaysAtOnceLeavesNoLoadingLabel) {
    for (const VideoRequest& request : kVideoRequests) {
        SCOPED_TRACE(request.name);
        auto g = openedWith(request.outcome, 1, Backend::StandIn);
        ASSERT_TRUE(g);
        request.ask(*g);
        GiftControl* gift = g->gift();
        EXPECT_FALSE(g->shown(gift->loadingGift));
        EXPECT_FALSE(g->shown(gift->loadingX3));
        EXPECT_FALSE(g->shown(gift->overlay));
        EXPECT_TRUE(request.paid(*g)) << "the video paid out inside the request";
    }
}

TEST(GiftControlTest, AGiftLeftAloneGoesAfterFiveSecondsAndChangesNothing) {
    GiftRun g(5);
    const std::int32_t before = g.run.gold();
    // The gift is alive at 4.9 seconds and gone at 5.1, which places its end close to 5 without
    // depending on the exact frame.
    g.run.seconds(4.9);
    EXPECT_TRUE(g.alive());
    g.run.seconds(0.2);
    EXPECT_FALSE(g.alive());
    EXPECT_EQ(g.run.gold(), before);
    EXPECT_FALSE(g.run.data().checkGift);
    EXPECT_EQ(g.run.data().backAndroid, GameData::BackAndroid::Nothing);
}

TEST(GiftControlTest, DraggingCarriesTheBoxAndBlocksOpeningUntilItEnds) {
    GiftRun g(9);
    GiftControl* gift = g.gift();
    World& w = g.run.world();
    const Vec2 start = w.worldPosition(gift->giftBox);
    // Drags towards x 360, so the target stays within the area whichever side the random spot is
    // on: a start at 619 goes to 499, one at 100 goes to 220.
    const Vec2 to{start.x > 360 ? start.x - 120 : start.x + 120, start.y + 60};
    g.run.engine.pushInput(PointerEvent{PointerPhase::Down, start, 1});
    g.run.engine.pushInput(PointerEvent{PointerPhase::Move, to, 1});
    g.run.frame();
    EXPECT_FALSE(gift->click);
    EXPECT_NEAR(w.worldPosition(gift->giftBoxtrans).x, to.x, 0.01);
    EXPECT_NEAR(w.worldPosition(gift->giftBoxtrans).y, to.y, 0.01);
    // Called directly, past the touch handling, so the refusal has to come from the component
    // itself while click is false.
    gift->ClickGift();
    EXPECT_EQ(gift->select, -1) << "no opening while dragged";

    g.run.engine.pushInput(PointerEvent{PointerPhase::Up, to, 1});
    g.run.frame();
    // The release lands on the box, as a tap's would, but after a move it must only end the drag
    // and make the box ready for a real tap.
    EXPECT_EQ(gift->select, -1) << "the end of a drag is no tap";
    EXPECT_TRUE(gift->click);
    g.tapBox();
    EXPECT_NE(gift->select, -1);
}

TEST(GiftControlTest, TheWheelStopsOnTheSlotItPointsAtAndPaysThatSlot) {
    // Different starting seeds give separate wheel gifts, so the rule is not checked on a single
    // spin.
    for (std::uint64_t from : {1u, 40u, 90u}) {
        auto g = openedWith(2, from);
        ASSERT_TRUE(g);
        GiftControl* gift = g->gift();
        World& w = g->run.world();
        EXPECT_TRUE(g->shown(gift->panelSelect[2]));
        EXPECT_EQ(g->run.data().backAndroid, GameData::BackAndroid::Nothing)
            << "the wheel itself sets no Back state";
        (void)g->run.sounds();

        g->run.tap(gift->btSpin);
        g->run.answerVideo(Answer::Reward);
        EXPECT_FALSE(g->shown(gift->btSpin));
        EXPECT_FALSE(g->shown(gift->btLater));
        g->spinToStop();
        // Needed because spinToStop() gives up without a failure. If the wheel were still turning,
        // the checks below would read an unfinished spin.
        ASSERT_TRUE(g->shown(gift->btX));
        EXPECT_TRUE(g->shown(gift->btX3));

        int ticks = 0;
        for (const std::string& line : g->run.sounds()) ticks += line.starts_with("play giftTick") ? 1 : 0;
        EXPECT_GE(ticks, 1) << "at least one step";
        // 4 means that no slot matched, and the assertion after the loop keeps it from being used
        // as an index into kAmounts.
        std::size_t stop = 4;
        for (std::size_t k = 0; k < 4; ++k) {
            // An exact comparison, so the pointer has to be set to a slot's own position and not
            // merely come near it.
            if (w.at(gift->arrow).transform.localPosition == w.at(gift->arrowPos[k]).transform.localPosition)
                stop = k;
        }
        ASSERT_LT(stop, 4u) << "the pointer stands on a slot";
        // The pointer visits 0, 1, 2, 3, 0, ... one slot per tick.
        EXPECT_EQ(static_cast<std::size_t>(ticks - 1) % 4, stop);
        EXPECT_EQ(gift->coin, kAmounts[stop]);
        EXPECT_EQ(w.at(gift->boxPanel2[stop]).getComponent<Image>()->sprite, gift->BoxHalo);
        EXPECT_EQ(w.at(gift->effectStar).transform.localScale, (Vec3{5, 5, 5}));

        const std::int32_t before = g->run.gold();
        g->run.tap(gift->btX);
        EXPECT_FALSE(g->alive());
        EXPECT_EQ(g->run.gold(), before + kAmounts[stop]);
    }
}

TEST(GiftControlTest, TheBackKeyWaitsForTheWheelAndIsFreedIfTheWheelGoesMidSpin) {
    auto g = openedWith(2);
    ASSERT_TRUE(g);
    g->run.tap(g->gift()->btSpin);
    g->run.answerVideo(Answer::Reward);
    EXPECT_EQ(g->run.data().backAndroid, GameData::BackAndroid::DoneCare) << "Back does nothing mid-spin";
    // GameData outlives the gift, so the blocked Back state has to be undone when the gift is
    // destroyed without finishing, or Back would stay dead on the next screen.
    g->run.world().destroy(g->copy);  // its scene going
    g->run.frame();
    EXPECT_EQ(g->run.data().backAndroid, GameData::BackAndroid::Nothing);
}

TEST(GiftControlTest, DecliningEndsTheGiftWithoutGold) {
    auto g = openedWith(2);
    ASSERT_TRUE(g);
    const std::int32_t before = g->run.gold();
    // btLater is wired to NoWait(), which has to end the gift as taking does, clearing checkGift
    // and restarting the timer, only without a payment.
    g->run.tap(g->gift()->btLater);
    EXPECT_FALSE(g->alive());
    EXPECT_EQ(g->run.gold(), before);
    EXPECT_FALSE(g->run.data().checkGift);
    EXPECT_NEAR(g->run.data().timeGift, g->run.engine.time().time, 2 * test::kFrame);
}

TEST(GiftControlTest, ASecondTapOnTheOpenedBoxDoesNothing) {
    auto g = openedWith(1);
    ASSERT_TRUE(g);
    // Calls the method directly, since a finger can no longer reach the hidden box. A second draw
    // would show up as another video request or a changed outcome.
    g->gift()->ClickGift();
    EXPECT_EQ(g->run.videoRequests(), 1);
    EXPECT_EQ(g->gift()->select, 1);
}

TEST(GiftControlTest, GoldNeverWrapsPastTheLargestAmount) {
    auto g = openedWith(0);
    ASSERT_TRUE(g);
    // Leaves room for 47 more gold. The smallest triple is 3 * 20 = 60, so whichever amount was
    // drawn the sum passes the 32-bit limit and must stop at 2147483647.
    g->run.data().set(g->run.data().gold, 2147483600);
    g->gift()->X3();
    EXPECT_EQ(g->run.gold(), 2147483647);
}

}  // namespace
}  // namespace ck
