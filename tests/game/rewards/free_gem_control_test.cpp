/*
 * Drives FreeGemControl through the free-gold offer: a press asks for a video, its reward opens a
 * panel worth 50, a second video can raise that to 150, and the gold is added only when the panel
 * is taken. Each test builds a FreeGold, which sets the panels up on top of a running EconomyRun,
 * and then answers the videos through that run. The flags check and x3 act as locks on the two
 * video buttons: false while a request is pending, true again after a failure or once the gold is
 * taken.
 */
#include "game/rewards/free_gem_control.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.hpp"
#include "game/rewards/economy_fixture.hpp"

namespace ck {
namespace {

using test::Answer;
using test::Backend;
using test::EconomyRun;

// The free-gold panels as the title scene holds them, with the gold label outside the shop.
class FreeGold {
public:
    explicit FreeGold(Backend backend = Backend::Java) : run(backend) {
        World& w = run.world();
        const ObjectId holder = run.object("FreeGemControl");
        auto& sound = w.at(holder).addComponent<AudioSource>();
        // The recorder writes the voice name right after "play", which is how rewardSounds() tells
        // this source from the music and the click.
        sound.voiceName = "freeGold";
        sound.clip = AudioClip("item_collect");
        free = &w.at(holder).addComponent<FreeGemControl>();
        free->PopUp = run.object("panelFreeGold");
        free->textgold = label("textFreeGold", free->PopUp);
        free->PopUpX3 = run.object("panelFreeGoldX3");
        free->textgoldX3 = label("textFreeGoldX3", free->PopUpX3);
        free->effectStar = run.object("sparkle");
        for (ObjectId hidden : {free->PopUp, free->PopUpX3, free->effectStar}) w.at(hidden).setActive(false);
        // No handle to this label is given to FreeGemControl, yet the take test expects its text
        // to follow the gold. It has no parent, so hiding the panels leaves it alone.
        outside = label("CoinOutShop", {});
        // One frame with the panels already hidden lets the new components start. The sounds
        // recorded so far are then dropped, so a test counts from zero.
        run.frame();
        (void)run.sounds();
    }

    ObjectId label(const std::string& name, ObjectId parent) {
        const ObjectId id = run.object(name, parent);
        run.world().at(id).addComponent<Text>();
        return id;
    }
    [[nodiscard]] bool shown(ObjectId id) { return run.world().at(id).activeInHierarchy(); }
    [[nodiscard]] std::string textOf(ObjectId id) { return run.world().at(id).getComponent<Text>()->text; }
    // Reading drains the recorder, so each call counts only the sounds since the one before and
    // throws the other voices' lines away.
    [[nodiscard]] int rewardSounds() {
        int count = 0;
        for (const std::string& line : run.sounds()) count += line.starts_with("play freeGold") ? 1 : 0;
        return count;
    }

    EconomyRun run;
    FreeGemControl* free = nullptr;
    ObjectId outside;
};

using State = GameData::BackAndroid;

struct TakeCase {
    const char* name;
    bool tripled;
    bool byBackKey;
    // The whole payment for the case: a tripled take pays 150 in place of the 50, not on top of
    // it.
    std::int32_t paid;
};
class FreeGoldTakeTest : public ::testing::TestWithParam<TakeCase> {};

TEST_P(FreeGoldTakeTest, PaysItsAmountOnceAndReturnsToIdle) {
    const TakeCase& c = GetParam();
    FreeGold f;
    FreeGemControl& free = *f.free;
    GameData& data = f.run.data();
    const std::int32_t before = f.run.gold();
    EXPECT_EQ(FreeGemControl::Instance, &free);

    free.OnClick();
    EXPECT_FALSE(free.check);
    EXPECT_FALSE(f.shown(free.PopUp)) << "nothing before the video pays out";
    // answerVideo() posts the message and runs the frame that delivers it, so the panel can be
    // checked as soon as it returns.
    f.run.answerVideo(Answer::Reward);
    EXPECT_TRUE(f.shown(free.PopUp));
    EXPECT_TRUE(f.shown(free.effectStar));
    EXPECT_EQ(f.textOf(free.textgold), "50");
    EXPECT_EQ(data.backAndroid, State::TitleGet);
    EXPECT_EQ(f.rewardSounds(), 1);

    if (c.tripled) {
        free.X3Video();
        EXPECT_FALSE(free.x3);
        f.run.answerVideo(Answer::Reward);
        EXPECT_FALSE(f.shown(free.PopUp));
        EXPECT_TRUE(f.shown(free.PopUpX3));
        EXPECT_EQ(f.textOf(free.textgoldX3), "150");
        EXPECT_EQ(data.backAndroid, State::TitleGetx3);
        EXPECT_EQ(f.rewardSounds(), 1);
    }
    EXPECT_EQ(f.run.gold(), before) << "gold is paid only when taken";

    // Back travels through the input queue and two frames, while Get() and GetX3() are called
    // directly and must have paid by the time they return.
    if (c.byBackKey) {
        f.run.pressBack();
    } else if (c.tripled) {
        free.GetX3();
    } else {
        free.Get();
    }
    EXPECT_EQ(f.run.gold(), before + c.paid);
    EXPECT_EQ(f.textOf(f.outside), std::to_string(before + c.paid)) << "the gold on screen follows";
    EXPECT_FALSE(f.shown(free.PopUp));
    EXPECT_FALSE(f.shown(free.PopUpX3));
    EXPECT_FALSE(f.shown(free.effectStar));
    EXPECT_EQ(data.backAndroid, State::Nothing);
    EXPECT_TRUE(free.check);
    EXPECT_TRUE(free.x3);

    // Taking again (a second press in the same frame) pays nothing more.
    free.Get();
    free.GetX3();
    // Both take methods are called in each case, so a tripled take must not leave the plain 50 to
    // be collected as well.
    EXPECT_EQ(f.run.gold(), before + c.paid);
}

INSTANTIATE_TEST_SUITE_P(
    Takes, FreeGoldTakeTest,
    ::testing::Values(TakeCase{"Get", false, false, 50}, TakeCase{"GetX3", true, false, 150},
                      TakeCase{"BackOnReward", false, true, 50}, TakeCase{"BackOnTriple", true, true, 150}),
    [](const ::testing::TestParamInfo<TakeCase>& param) { return std::string(param.param.name); });

TEST(FreeGemControlTest, ASecondPressWhileTheVideoIsPendingDoesNothing) {
    FreeGold f;
    f.free->OnClick();
    f.free->OnClick();
    EXPECT_EQ(f.run.videoRequests(), 1);
    f.run.answerVideo(Answer::Reward);
    f.free->X3Video();
    f.free->X3Video();
    // One request from the two presses of the free button and one from the two of the triple
    // button.
    EXPECT_EQ(f.run.videoRequests(), 2);
}

// The Java side's messages for one video that paid nothing: a close alone answers nothing, so
// each ends with the failure.
struct RearmCase {
    const char* name;
    std::vector<Answer> answers;
};
class FreeGoldRearmTest : public ::testing::TestWithParam<RearmCase> {};

// The same unpaid answers are played against both buttons in turn. The request count shows each
// retry getting through: 1 fails and 2 pays for the free button, then 3 fails and 4 is the triple
// button's second try.
TEST_P(FreeGoldRearmTest, AVideoThatPaysNothingGivesTheButtonBack) {
    FreeGold f;
    f.free->OnClick();
    for (const Answer answer : GetParam().answers) f.run.answerVideo(answer);
    EXPECT_TRUE(f.free->check);
    EXPECT_FALSE(f.shown(f.free->PopUp));
    f.free->OnClick();
    EXPECT_EQ(f.run.videoRequests(), 2) << "the free-gold button works again";
    f.run.answerVideo(Answer::Reward);
    ASSERT_TRUE(f.shown(f.free->PopUp));

    f.free->X3Video();
    for (const Answer answer : GetParam().answers) f.run.answerVideo(answer);
    EXPECT_TRUE(f.free->x3);
    EXPECT_TRUE(f.shown(f.free->PopUp)) << "the plain reward still waits";
    f.free->X3Video();
    EXPECT_EQ(f.run.videoRequests(), 4) << "the triple button works again";
}

INSTANTIATE_TEST_SUITE_P(Answers, FreeGoldRearmTest,
                         ::testing::Values(RearmCase{"failed", {Answer::Fail}},
                                           RearmCase{"closedThenFailed", {Answer::Close, Answer::Fail}}),
                         [](const ::testing::TestParamInfo<RearmCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(FreeGemControlTest, WithoutAnyBridgeTheButtonStaysUsable) {
    FreeGold f(Backend::None);
    // With no bridge the request fails inside OnClick(), so the lock is open again without a frame
    // being run.
    f.free->OnClick();
    EXPECT_TRUE(f.free->check);
    EXPECT_FALSE(f.shown(f.free->PopUp));
}

TEST(FreeGemControlTest, OnTheDesktopTheRewardShowsAtOnce) {
    FreeGold f(Backend::StandIn);
    f.free->OnClick();
    // The desktop bridge pays inside the request, so no answer is posted and no frame is needed
    // before the panel shows.
    EXPECT_TRUE(f.shown(f.free->PopUp));
}

TEST(FreeGemControlTest, ThePanelSoundPlaysOnlyWhileTheSoundSwitchIsExactlyOne) {
    struct Case {
        std::int32_t sound;
        int plays;
    };
    // The 2 separates a test for exactly one from a test for non-zero, which would play the sound
    // here too.
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{2, 0}}) {
        FreeGold f(Backend::StandIn);
        // Set after the fixture is built, because building it writes the first-run defaults into
        // the saved data.
        f.run.data().set(f.run.data().sound, c.sound);
        f.free->OnClick();
        EXPECT_EQ(f.rewardSounds(), c.plays) << "sound " << c.sound;
    }
}

}  // namespace
}  // namespace ck
