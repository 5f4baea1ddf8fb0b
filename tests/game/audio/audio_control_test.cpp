/*
 * Drives AudioControl through an engine with scenes and compares the text events it sends to a
 * recording audio device with the expected ones. AudioRun registers two scenes that build the same
 * services, loads the first and runs one frame; a test then calls the service, steps time in whole
 * frames and drains the events. Draining empties the record, so a check sees just what came since
 * the last drain, and moving a drain changes what the next check means. The music cases count
 * frames against the track lengths, because a timer, not the device, starts the next track.
 */
#include "game/audio/audio_control.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/prefs/prefs_store.hpp"
#include "engine/runtime/engine.hpp"
#include "game/progress/game_data.hpp"

namespace ck {
namespace {

// Sixty frames make one second, so frame counts turn into track time by dividing by 60: 119 frames
// are about 1.98 s.
constexpr float kFrame = 1.0f / 60;

struct Switches {
    int music = 1;
    int sound = 1;
};

// One run with the saved-data service and the audio service laid out as the game's scenes hold
// them, on the recording device. Track i lasts trackSeconds[i].
class AudioRun {
public:
    // The order matters: the device and the saved switches are in place before the scene builds
    // the services, and the one frame after the load comes before the drain, so a test begins with
    // empty records. With drainStart false the events and log lines of the start are kept for the
    // test to read.
    explicit AudioRun(std::uint64_t seed = 1, Switches switches = {},
                      std::vector<double> trackSeconds = {2.0, 3.0, 4.0}, bool withTrackFiles = true,
                      bool drainStart = true)
        : engine(seed) {
        engine.log().setEcho(false);
        auto recorder = std::make_unique<NullAudioDevice>("/nonexistent-sounds", engine.log());
        // Without track files no music clip is defined, so the device is given no length for the
        // tracks; the effects below are defined either way.
        for (std::size_t i = 0; withTrackFiles && i < trackSeconds.size(); ++i)
            recorder->defineClip("music" + std::to_string(i + 1), trackSeconds[i]);
        for (const char* effect : {"push", "win", "click", "gift_appear", "spin", "item_collect"})
            recorder->defineClip(effect, 0.5);
        // The raw pointer is taken before the move, which leaves recorder null; the engine holds
        // the device from then on.
        device = recorder.get();
        engine.setAudioDevice(std::move(recorder));
        // Saved switches as a later launch finds them (the first-run defaults are not written again).
        engine.prefs().setInt(GameData::kFirstRunMarker, 0);
        engine.prefs().setInt("music1", switches.music);
        engine.prefs().setInt("sound1", switches.sound);
        // The step keeps this, so the run must stay at one address for as long as the engine may
        // load a scene.
        engine.scenes().registerScene(0, {"boot", [this, tracks = trackSeconds.size()](SceneBuild& b) {
                                              b.step([this, tracks] { build(tracks); });
                                          }});
        // Loading this scene builds a second copy of the services. The pointer kept here only
        // shows that the copy was built: the test that loads the scene expects the copy to be gone
        // again, so it must not be followed.
        engine.scenes().registerScene(1, {"other", [this, tracks = trackSeconds.size()](SceneBuild& b) {
                                              b.step([this, tracks] { second = &build(tracks); });
                                          }});
        engine.scenes().loadNow(0);
        engine.frame(kFrame);
        if (!drainStart) return;
        (void)device->drainEvents();
        (void)engine.log().drain();
    }

    // The effect source sits on the same object as the service and is not assigned to any field:
    // the start test expects the service to pick it up from there. The music and click sources sit
    // on child objects and are handed over by pointer.
    AudioControl& build(std::size_t tracks) {
        World& world = engine.world();
        world.at(world.create("GameData")).addComponent<GameData>();
        const ObjectId root = world.create("AudioControl");
        world.at(root).addComponent<AudioSource>().voiceName = "effect";
        auto& service = world.at(root).addComponent<AudioControl>();
        service.clipBG.resize(tracks);
        auto& music = world.at(world.create("audioBG", root)).addComponent<AudioSource>();
        music.voiceName = "music";
        music.streaming = true;
        service.audioBG = &music;
        auto& click = world.at(world.create("audioClick", root)).addComponent<AudioSource>();
        click.voiceName = "click";
        click.clip = AudioClip("click");
        service.audioClick = &click;
        Object& gift = world.at(world.create("audioGift", root));
        for (const char* name : {"collect", "spin", "gift"})
            gift.addComponent<AudioSource>().voiceName = name;
        // The sources are found by the order in which they were added: 0 collect, 1 spin, 2 gift.
        // The casts are unchecked, so another component added to this object before them would
        // shift the indexes and give a pointer of the wrong type.
        const auto& sources = gift.components();
        static_cast<AudioSource&>(*sources[0]).clip = AudioClip("item_collect");
        static_cast<AudioSource&>(*sources[1]).clip = AudioClip("spin");
        service.audioGift = static_cast<AudioSource*>(sources[2].get());
        return service;
    }

    AudioControl& audio() { return *AudioControl::Instance; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    // The recorded events since the last call, and the log lines likewise.
    std::vector<std::string> events() { return device->drainEvents(); }
    std::vector<std::string> log() { return engine.log().drain(); }
    [[nodiscard]] int saved(const char* key) { return engine.prefs().getInt(key); }

    Engine engine;
    // Held by the engine, so it is good only while the engine keeps this device.
    NullAudioDevice* device = nullptr;
    AudioControl* second = nullptr;
};

std::vector<std::string> musicPlays(const std::vector<std::string>& events) {
    std::vector<std::string> plays;
    for (const auto& e : events) {
        // In "play music music1 vol=0.7 loop=0" the prefix takes 11 characters and the next space
        // is at 17, so 17 - 11 = 6 characters are cut out: music1. Volume, pause and resume events
        // begin differently and drop out.
        if (e.rfind("play music ", 0) == 0) plays.push_back(e.substr(11, e.find(' ', 11) - 11));
    }
    return plays;
}

TEST(AudioControlTest, StartLogsAndTakesTheEffectAndRewardSources) {
    AudioRun run(1, {}, {2.0, 3.0, 4.0}, true, /*drainStart=*/false);
    const auto lines = run.log();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "audio"), lines.end());
    const Object& service = run.audio().object();
    EXPECT_EQ(run.audio().audioEffect.get(), service.getComponent<AudioSource>());
    ASSERT_EQ(run.audio().audioReward.size(), 3u);
    // The third reward source is the gift source, in line with the order in which build adds them.
    EXPECT_EQ(run.audio().audioReward[2].get(), run.audio().audioGift.get());
}

// The first track of a run is track 0; each later one differs from the one before, over many seeds.
TEST(AudioControlTest, RotationNeverRepeatsATrack) {
    for (std::uint64_t seed : {1u, 2u, 3u, 7u, 42u, 99u, 1234u, 65535u}) {
        SCOPED_TRACE(seed);
        AudioRun run(seed, {}, {0.5, 0.5, 0.5});
        run.audio().SetAudioBG();
        run.frames(60 * 20);  // forty tracks, each started by the timer of the one before
        const auto plays = musicPlays(run.events());
        // With tracks of half a second, 20 s hold the first play and about forty after it; asking
        // for 40 leaves room for a timer that fires a little late.
        ASSERT_GE(plays.size(), 40u);
        EXPECT_EQ(plays.front(), "music1");
        for (std::size_t i = 1; i < plays.size(); ++i) {
            EXPECT_NE(plays[i], plays[i - 1]) << "track " << i;
            EXPECT_TRUE(plays[i] == "music1" || plays[i] == "music2" || plays[i] == "music3") << plays[i];
        }
        // Over forty draws every track comes up.
        for (const char* track : {"music1", "music2", "music3"})
            EXPECT_NE(std::find(plays.begin(), plays.end(), track), plays.end()) << track;
    }
}

TEST(AudioControlTest, NextTrackStartsWhenTheCurrentOneEnds) {
    AudioRun run(5, {}, {2.0, 3.0, 4.0});
    run.audio().SetAudioBG();
    EXPECT_EQ(run.events(),
              (std::vector<std::string>{"volume music 0.7", "play music music1 vol=0.7 loop=0"}));
    // 119 frames are 1.98 s, just short of the 2 s track; the two frames after the check bring the
    // total to 121, or 2.02 s, just past it. The drain in between makes the last count cover those
    // two frames alone.
    run.frames(119);
    EXPECT_TRUE(musicPlays(run.events()).empty()) << "music1 lasts 2 s";
    run.frames(2);
    EXPECT_EQ(musicPlays(run.events()).size(), 1u);
}

TEST(AudioControlTest, EveryCallCutsTheTrackAndStartsTheNextAtOnce) {
    AudioRun run(3);
    run.audio().SetAudioBG();
    run.frames(30);
    run.audio().SetAudioBG();
    const auto plays = musicPlays(run.events());
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NE(plays[1], plays[0]);
    // The first track's timer was killed with it: only the second track's runs now.
    run.frames(60 * 2 - 30 + 2);
    // The 30 frames before the cut and the 92 after it make 122, past the 120 at which the first
    // timer was due. The second track is music2 or music3, so it lasts 3 s or 4 s and has played
    // for about 1.5 s: its own timer cannot be due yet.
    EXPECT_TRUE(musicPlays(run.events()).empty());
}

TEST(AudioControlTest, SwitchesOffNothingPlaysButTheEffectStillStops) {
    AudioRun run(1, {0, 0});
    AudioControl& audio = run.audio();
    audio.SetAudioBG();
    audio.SetAudioEffect(audio.push, 1, false);
    audio.AudioClick();
    audio.SetAudioGift(audio.gift_appear, 1, false);
    EXPECT_TRUE(run.events().empty());
    // The stop is sent with the sound switch at 0 too, so an effect begun before the sound went
    // off can still be ended.
    audio.DisableAudioEffect();
    EXPECT_EQ(run.events(), std::vector<std::string>{"stop effect"});
}

// Effects need the sound switch at exactly 1; the music only needs its switch not to be 0.
TEST(AudioControlTest, SwitchValuesThatCountAsOn) {
    struct Case {
        int value;
        bool effectPlays;
        bool musicPlays;
    };
    for (const Case c : {Case{0, false, false}, Case{1, true, true}, Case{2, false, true}}) {
        SCOPED_TRACE(c.value);
        // Both switches get the same value, so one run shows the two rules side by side: at 2 the
        // music plays and the effect does not.
        AudioRun run(1, {c.value, c.value});
        run.audio().SetAudioEffect("push", 1, false);
        run.audio().SetAudioBG();
        const auto events = run.events();
        const auto played = [&](const char* prefix) {
            return std::any_of(events.begin(), events.end(),
                               [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
        };
        EXPECT_EQ(played("play effect push"), c.effectPlays);
        EXPECT_EQ(played("play music"), c.musicPlays);
    }
}

TEST(AudioControlTest, MusicOffFromLaunchThenOnLogsResetAndStartsTheCurrentTrack) {
    AudioRun run(1, {0, 1});
    run.audio().SetAudioBG();  // the title scene's start: silent
    EXPECT_TRUE(run.events().empty());
    run.audio().ToggleMusic();
    EXPECT_EQ(run.saved("music1"), 1);
    // The exact match works because the constructor has already drained the line logged at the
    // start. It also tells this path from a resume, which logs "unpause".
    EXPECT_EQ(run.log(), std::vector<std::string>{"reset"});
    // The silent start did not use up a track: the first one heard is still music1.
    EXPECT_EQ(musicPlays(run.events()), std::vector<std::string>{"music1"});
}

TEST(AudioControlTest, MusicOffPausesTrackAndTimerAndOnResumesBoth) {
    AudioRun run(1, {}, {2.0, 3.0, 4.0});
    run.audio().SetAudioBG();
    run.frames(60);  // one of the track's two seconds
    (void)run.events();

    run.audio().ToggleMusic();
    EXPECT_EQ(run.saved("music1"), 0);
    EXPECT_EQ(run.events(), std::vector<std::string>{"pause music"});
    run.frames(60 * 5);  // paused time does not count
    EXPECT_TRUE(run.events().empty());

    run.audio().ToggleMusic();
    EXPECT_EQ(run.saved("music1"), 1);
    EXPECT_EQ(run.log(), std::vector<std::string>{"unpause"});
    EXPECT_EQ(run.events(), std::vector<std::string>{"resume music"});
    // The 60 frames before the pause and these 58 make 118, two short of the 120 the track lasts;
    // four more make 122. Had the 300 paused frames counted, the track's time would have run out
    // during the pause.
    run.frames(58);
    EXPECT_TRUE(musicPlays(run.events()).empty());
    run.frames(4);
    EXPECT_EQ(musicPlays(run.events()).size(), 1u) << "the next track follows when the resumed one ends";
}

TEST(AudioControlTest, PausedMusicStaysPausedWhenAStartFindsTheSwitchOff) {
    AudioRun run;
    run.audio().SetAudioBG();
    run.audio().ToggleMusic();
    (void)run.events();
    run.audio().SetAudioBG();
    EXPECT_TRUE(run.events().empty());
    // The track timer runs under the object id of the service, so that id is what to ask for.
    EXPECT_TRUE(run.engine.tweens().isTweening(run.audio().objectId())) << "the paused timer is kept";
}

TEST(AudioControlTest, SoundToggleFlipsTheSavedSwitch) {
    struct Case {
        int before;
        int after;
    };
    // The value 2 goes to 0, which a plain 1 - value would not give: that makes -1.
    for (const Case c : {Case{1, 0}, Case{0, 1}, Case{2, 0}}) {
        AudioRun run(1, {1, c.before});
        run.audio().ToggleSound();
        EXPECT_EQ(run.saved("sound1"), c.after) << c.before;
    }
}

TEST(AudioControlTest, SourcesForClickGiftSpinAndCollect) {
    AudioRun run;
    AudioControl& audio = run.audio();
    audio.AudioClick();
    audio.SetAudioGift(audio.gift_appear, 1, false);
    audio.SetaudioSpin();
    audio.SetAuioCollect();
    const auto events = run.events();
    // An event names the voice first and the clip second. Each is looked up by itself, so the
    // order among the four is not checked.
    for (const char* expected : {"play click click vol=1 loop=0", "play gift gift_appear vol=1 loop=0",
                                 "play spin spin vol=1 loop=0", "play collect item_collect vol=1 loop=0"})
        EXPECT_NE(std::find(events.begin(), events.end(), expected), events.end()) << expected;
}

TEST(AudioControlTest, MutedRunIsSilentAndKeepsTheSavedSwitches) {
    AudioRun run;
    AudioControl& audio = run.audio();
    // Both saved switches stand at 1 in this run, so the silence can come from this flag alone.
    audio.muted = true;
    audio.SetAudioBG();
    audio.SetAudioEffect(audio.win, 1, false);
    audio.AudioClick();
    audio.SetAudioGift(audio.gift_appear, 1, false);
    audio.SetaudioSpin();
    audio.SetAuioCollect();
    run.frames(10);
    EXPECT_TRUE(run.events().empty());
    EXPECT_EQ(run.saved("music1"), 1);
    EXPECT_EQ(run.saved("sound1"), 1);
}

TEST(AudioControlTest, SecondCopyDestroysItselfAndTheMusicPlaysOnAcrossTheLoad) {
    AudioRun run(1, {}, {2.0, 3.0, 4.0});
    AudioControl* first = &run.audio();
    first->SetAudioBG();
    (void)run.events();
    run.engine.scenes().loadAsync(1);
    run.frames(2);
    EXPECT_EQ(AudioControl::Instance, first);
    ASSERT_NE(run.second, nullptr);
    // One service left, with Instance unchanged, means that the newcomer gave way and not the one
    // whose track is playing.
    EXPECT_EQ(run.engine.world().componentsOfType<AudioControl>().size(), 1u);
    EXPECT_TRUE(musicPlays(run.events()).empty()) << "nothing restarted the track";
    // With the two frames run since the load was asked for, this makes 122, past the 120 of
    // music1. The next track lasts at least 3 s, so exactly one start is due.
    run.frames(120);
    EXPECT_EQ(musicPlays(run.events()).size(), 1u) << "the track timer survived the load";
}

// A track whose file is missing has no length: it gets no timer, rather than one that would
// end at once and restart the music every frame.
TEST(AudioControlTest, MissingTrackDoesNotRestartEveryFrame) {
    AudioRun run(1, {}, {2.0, 3.0, 4.0}, /*withTrackFiles=*/false);
    run.audio().SetAudioBG();
    run.frames(30);
    EXPECT_FALSE(run.engine.tweens().isTweening(run.audio().objectId()));
}

// Fewer tracks than the rotation draws from: the draw stays within the list and never hangs.
TEST(AudioControlTest, ShortTrackLists) {
    struct Case {
        std::vector<double> tracks;
        std::vector<std::string> plays;
    };
    // A single track can only follow itself. With two, a draw that avoids the last one has one
    // choice left, so the order is 1, 2, 1 whatever the seed.
    const Case cases[] = {
        {{1.0}, {"music1", "music1", "music1"}},
        {{1.0, 1.0}, {"music1", "music2", "music1"}},
    };
    for (const Case& c : cases) {
        AudioRun run(1, {}, c.tracks);
        // No frames run between the calls, so no timer comes due and the three plays come from the
        // calls alone.
        for (int i = 0; i < 3; ++i) run.audio().SetAudioBG();
        EXPECT_EQ(musicPlays(run.events()), c.plays) << c.tracks.size();
    }
}

}  // namespace
}  // namespace ck
