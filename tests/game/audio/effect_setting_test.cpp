/*
 * Checks the fold-out that holds the music and sound switches: its half-second opening and
 * closing, the presses it ignores meanwhile, and the background picture that tells which switches
 * are on. Fold builds the objects and fills in the fields first, then runs one frame for the
 * component's start. The tests call the button methods, let time pass and read back fill,
 * rotation, visibility and sprite names. The switch values live in the game data, which a test
 * writes directly or through the buttons.
 */
#include "game/audio/effect_setting.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/image.hpp"
#include "game/rewards/economy_fixture.hpp"

namespace ck {
namespace {

using test::EconomyRun;

// The fold-out as the title scene holds it, with pictures named after what they show.
class Fold {
public:
    Fold() {
        World& w = run.world();
        fold = &w.at(run.object("EffectSetting")).addComponent<EffectSetting>();
        // The order matters: the table test expects entry 0 with both switches off, 1 for music
        // alone, 2 for sound alone and 3 for both. In the two icon lists below, entry 0 is off and
        // entry 1 is on.
        fold->spriteBg = {"bg_none", "bg_music", "bg_sound", "bg_both"};
        fold->musicSprite = {"music_off", "music_on"};
        fold->soundSprite = {"sound_off", "sound_on"};
        fold->BgEffect = image("BgEffect", "bg_unset");
        w.at(fold->BgEffect).getComponent<Image>()->fillAmount = 0.3f;  // the start sets it to 0
        fold->InBtSetting = image("InBtSetting", "icon_settings");
        fold->btAudio = run.object("btAudio");
        fold->musicBt = image("foldMusicIcon", "", fold->btAudio);
        fold->soudBt = image("foldSoundIcon", "", fold->btAudio);
        run.frame();
    }

    ObjectId image(const std::string& name, const std::string& sprite, ObjectId parent = {}) {
        const ObjectId id = run.object(name, parent);
        run.world().at(id).addComponent<Image>().sprite = sprite;
        return id;
    }
    [[nodiscard]] float fill() { return run.world().at(fold->BgEffect).getComponent<Image>()->fillAmount; }
    [[nodiscard]] std::string sprite(ObjectId id) { return run.world().at(id).getComponent<Image>()->sprite; }
    // Reads the flag of btAudio alone, the parent of both switch icons.
    [[nodiscard]] bool switchesShown() { return run.world().at(fold->btAudio).activeSelf(); }
    // The sign of z counts in the checks: (0, 0, 1, 0) is the same final pose as (0, 0, -1, 0) but
    // would fail.
    [[nodiscard]] Quat icon() { return run.world().at(fold->InBtSetting).transform.localRotation; }
    // Goes past the buttons, so the background keeps its old picture until SetUp or Effect runs.
    void setSwitches(std::int32_t music, std::int32_t sound) {
        run.data().set(run.data().music, music);
        run.data().set(run.data().sound, sound);
    }

    EconomyRun run;
    // Points into the world held by run, so it is good only as long as run is.
    EffectSetting* fold = nullptr;
};

void expectClosed(Fold& f) {
    EXPECT_FALSE(f.fold->isOn);
    // With isClick true the button takes a press again; it is false while the fold is moving.
    EXPECT_TRUE(f.fold->isClick);
    EXPECT_FLOAT_EQ(f.fill(), 0);
    EXPECT_FALSE(f.switchesShown());
    EXPECT_NEAR(f.icon().z, 0, 1e-5);
    EXPECT_NEAR(f.icon().w, 1, 1e-5);
}

TEST(EffectSettingTest, OpensAndClosesInHalfASecondIgnoringPressesMeanwhile) {
    Fold f;
    EffectSetting& fold = *f.fold;
    EXPECT_EQ(EffectSetting::Instance, &fold);
    expectClosed(f);

    fold.Effect();
    EXPECT_TRUE(fold.isOn);
    EXPECT_FALSE(fold.isClick);
    f.run.seconds(0.25);
    EXPECT_GT(f.fill(), 0);
    EXPECT_LT(f.fill(), 1);
    EXPECT_FALSE(f.switchesShown()) << "the switches wait for the background";
    fold.Effect();
    EXPECT_TRUE(fold.isOn) << "a press while opening is ignored";

    // 0.25 s and 0.26 s make 0.51 s, just past the half second. The closing is timed the same way,
    // with 0.1 s and 0.41 s.
    f.run.seconds(0.26);
    EXPECT_TRUE(fold.isOn);
    EXPECT_TRUE(fold.isClick);
    EXPECT_FLOAT_EQ(f.fill(), 1);
    EXPECT_TRUE(f.switchesShown());
    // Half a turn about z: the quaternion (0, 0, -1, 0).
    EXPECT_NEAR(f.icon().z, -1, 1e-5);
    EXPECT_NEAR(f.icon().w, 0, 1e-5);

    fold.Effect();
    EXPECT_FALSE(fold.isOn);
    EXPECT_FALSE(f.switchesShown()) << "closing hides the switches at once";
    f.run.seconds(0.1);
    fold.Effect();
    EXPECT_FALSE(fold.isOn) << "a press while closing is ignored";
    f.run.seconds(0.41);
    expectClosed(f);
}

TEST(EffectSettingTest, TheBackgroundShowsTheSwitchesByTable) {
    struct Case {
        std::int32_t music;
        std::int32_t sound;
        const char* background;  // after the background showed bg_both
    };
    const Case cases[] = {
        {0, 0, "bg_none"}, {1, 0, "bg_music"}, {0, 1, "bg_sound"},
        {1, 1, "bg_both"}, {2, 1, "bg_both"},  {1, -1, "bg_both"},  // not a switch value: left as it was
    };
    for (const Case& c : cases) {
        Fold f;
        f.setSwitches(1, 1);
        // Puts bg_both on show first, so that a pair with no entry, such as 2 and 1, is known by
        // the picture that stays.
        f.fold->SetUp();
        f.setSwitches(c.music, c.sound);
        f.fold->Effect();
        EXPECT_EQ(f.sprite(f.fold->BgEffect), c.background) << c.music << "/" << c.sound;
    }
}

TEST(EffectSettingTest, TheSwitchesSaveAndShowAtOnceButTheBackgroundFollowsAtTheNextFold) {
    Fold f;
    GameData& data = f.run.data();
    f.setSwitches(1, 0);
    f.fold->Effect();
    f.run.seconds(0.55);
    ASSERT_EQ(f.sprite(f.fold->BgEffect), "bg_music");

    f.fold->BtSound();
    EXPECT_EQ(data.get(data.sound), 1);
    EXPECT_EQ(f.sprite(f.fold->soudBt), "sound_on");
    EXPECT_EQ(f.sprite(f.fold->BgEffect), "bg_music") << "not yet";
    f.fold->BtMusic();
    EXPECT_EQ(data.get(data.music), 0);
    EXPECT_EQ(f.sprite(f.fold->musicBt), "music_off");
    f.fold->BtMusic();
    EXPECT_EQ(data.get(data.music), 1);
    EXPECT_EQ(f.sprite(f.fold->musicBt), "music_on");

    // This press closes the fold, with music back at 1 and sound now at 1: closing picks the
    // picture anew just as opening does.
    f.fold->Effect();
    EXPECT_EQ(f.sprite(f.fold->BgEffect), "bg_both");
}

TEST(EffectSettingTest, FoldingBackWhileOpeningNeverShowsTheSwitches) {
    Fold f;
    f.fold->Effect();
    f.run.seconds(0.2);
    // Another title control closes it, as the shop and the play button do.
    f.fold->EffectOff();
    f.fold->isOn = false;
    // The opening had 0.3 s left when it was cut, so 0.6 s is long enough for a leftover step of
    // it to show the switches, which expectClosed would catch.
    f.run.seconds(0.6);
    expectClosed(f);
    f.fold->Effect();
    EXPECT_TRUE(f.fold->isOn) << "the button works after the fold-back";
}

}  // namespace
}  // namespace ck
