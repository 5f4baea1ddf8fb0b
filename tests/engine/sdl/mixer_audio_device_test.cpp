/*
 * Plays short WAV files from a folder through the mixer-backed audio device, with SDL's dummy
 * output in place of hardware. The fixture holds the folder, the log and a loaded mixer library. A
 * test builds a device on them, gives it the library through attach or loadInBackground, opens
 * clips and voices, and then reads the outcome from isPlaying, clipLength, the log or the mixer
 * itself. A device begins in the Waiting state and ends up either open or Silent, and requests are
 * tried in each condition. Some checks wait in real time, because sound drains on the mixer's own
 * thread.
 */
#include "engine/sdl/mixer_audio_device.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/audio/audio_test_support.hpp"

namespace ck {
namespace {

// Matches a substring, so a test can pin the telling part of a message without fixing the whole
// line. An empty list gives false.
bool anyLineHas(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// Devices are locals of the test bodies, so they are destroyed before the folder, log and library
// declared here, which they were given.
class MixerAudioDeviceTest : public ::testing::Test {
protected:
    MixerAudioDeviceTest() {
        // The dummy driver consumes sound in real time without hardware; keep a caller's choice.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        log.setEcho(false);
        // Lengths are in seconds and the tests lean on them: boom outlasts checks made right after
        // play, click ends within a short real wait, and music1 is told apart from both by its 2
        // s.
        test::writeWav(dir.path(), "boom", 1.0);
        test::writeWav(dir.path(), "click", 0.05);
        test::writeWav(dir.path(), "music1", 2.0);
    }

    // The device as the game has it once the library is loaded.
    void attach(MixerAudioDevice& device) {
        // A failed ASSERT leaves only this helper, not the calling test, so a test that needs
        // sound asserts isOpen() for itself afterwards.
        ASSERT_TRUE(library.ok()) << library.error();
        device.attach(library);
    }

    // Runs the device's frames, as the engine would, until its background load is attached.
    static void updateUntilAttached(MixerAudioDevice& device) {
        // Bounds the wait: a load that never finishes leaves the state at Waiting, and the
        // caller's next check fails instead of the test hanging.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (device.state() == MixerState::Waiting && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // No game time passes here, so sounds held while waiting do not age, however many
            // rounds the load takes.
            device.update(0);
        }
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. On failure the
    // test is marked as failed and goes on with an empty ClipId.
    ClipId open(MixerAudioDevice& device, std::string_view name, VoiceKind kind) {
        Result<ClipId> clip = device.openClip(name, kind);
        EXPECT_TRUE(clip.ok()) << (clip.ok() ? "" : clip.error());
        return clip ? clip.value() : ClipId{};
    }

    test::SoundDir dir;
    Log log;
    // Loaded anew for each test, since gtest builds a fresh fixture every time. A failed load is
    // held as a result and reported by attach.
    MixerLoad library = MixerLibrary::load();
};

TEST_F(MixerAudioDeviceTest, EffectPlaysPausesResumesAndStops) {
    MixerAudioDevice device(dir.path(), log);
    attach(device);
    ASSERT_TRUE(device.isOpen()) << (log.pending().empty() ? "" : log.pending().back());
    const ClipId boom = open(device, "boom", VoiceKind::Effect);
    // The chunk is resampled to the output rate; its length must survive that.
    EXPECT_NEAR(device.clipLength(boom), 1.0, 0.01);
    const VoiceId voice = device.openVoice(VoiceKind::Effect, "effect");

    // The last two arguments are the volume and whether to loop. Unlooped, the 1 s clip must still
    // be sounding when isPlaying is asked after resume, which holds because the calls follow each
    // other at once.
    device.play(voice, boom, 1, false);
    EXPECT_TRUE(device.isPlaying(voice));
    device.pause(voice);
    EXPECT_FALSE(device.isPlaying(voice));
    device.resume(voice);
    EXPECT_TRUE(device.isPlaying(voice));
    device.stop(voice);
    EXPECT_FALSE(device.isPlaying(voice));
}

// The mixer marks a paused channel with the time of the pause, and SDL's millisecond clock reads 0
// in its first millisecond: a pause then must still take. SDL_Quit starts the clock again.
TEST_F(MixerAudioDeviceTest, PauseTakesInTheClocksFirstMillisecond) {
    // Counts the rounds in which the clock still read 0 just before the pause. Without it the test
    // could pass on a slow machine without ever meeting the case it is for.
    int atZero = 0;
    for (int round = 0; round < 20; ++round) {
        // Comes before the device is built, so that the device's own start of SDL restarts the
        // clock. The previous round's device is already destroyed, being local to the loop body.
        SDL_Quit();
        MixerAudioDevice device(dir.path(), log);
        attach(device);
        ASSERT_TRUE(device.isOpen());
        const ClipId click = open(device, "click", VoiceKind::Effect);
        const VoiceId voice = device.openVoice(VoiceKind::Effect, "effect");
        // Looped, because a 50 ms click that ended by itself would also make isPlaying false and
        // hide a pause that did not take.
        device.play(voice, click, 1, true);
        // The clock may pass its first millisecond while the device opens, or between this reading
        // and the pause, hence twenty rounds of which one hit is enough.
        if (SDL_GetTicks() == 0) ++atZero;
        device.pause(voice);
        EXPECT_FALSE(device.isPlaying(voice)) << "round " << round;
    }
    EXPECT_GT(atZero, 0) << "no pause came in the clock's first millisecond: nothing was tested";
}

// The mixer has a single music player, so stream voices take turns owning it. A voice that has
// lost it must read as not playing and must have no further hold over it.
TEST_F(MixerAudioDeviceTest, StreamPlaysThroughTheMusicPlayerOneAtATime) {
    MixerAudioDevice device(dir.path(), log);
    attach(device);
    ASSERT_TRUE(device.isOpen());
    const ClipId music = open(device, "music1", VoiceKind::Stream);
    EXPECT_NEAR(device.clipLength(music), 2.0, 0.01);
    const VoiceId first = device.openVoice(VoiceKind::Stream, "music");
    const VoiceId second = device.openVoice(VoiceKind::Stream, "jingle");

    device.play(first, music, 0.5f, true);
    EXPECT_TRUE(device.isPlaying(first));
    // Passing -1 reads the music volume without changing it. The mixer's range ends at 128, so 0.5
    // gives 64, and 0.25 below gives 32.
    EXPECT_EQ(library.value().volumeMusic(-1), 64);
    device.setVolume(first, 0.25f);
    EXPECT_EQ(library.value().volumeMusic(-1), 32);
    device.pause(first);
    EXPECT_FALSE(device.isPlaying(first));
    // Asked of the mixer directly, to show that the pause reached the player and is not just
    // remembered by the device.
    EXPECT_TRUE(library.value().pausedMusic());
    device.resume(first);
    EXPECT_TRUE(device.isPlaying(first));

    // Nobody stops the first voice: starting the second takes the player away from it.
    device.play(second, music, 1, false);
    EXPECT_FALSE(device.isPlaying(first));
    EXPECT_TRUE(device.isPlaying(second));
    device.stop(first);  // no longer the music's owner: must not silence the other
    EXPECT_TRUE(device.isPlaying(second));
    device.stop(second);
    EXPECT_FALSE(device.isPlaying(second));
}

TEST_F(MixerAudioDeviceTest, OneShotEndsByItselfWhileALoopGoesOn) {
    MixerAudioDevice device(dir.path(), log);
    attach(device);
    ASSERT_TRUE(device.isOpen());
    const ClipId click = open(device, "click", VoiceKind::Effect);
    const VoiceId once = device.openVoice(VoiceKind::Effect, "once");
    const VoiceId looping = device.openVoice(VoiceKind::Effect, "looping");
    // Both voices play the same clip, so the loop flag is the only difference between them.
    device.play(once, click, 1, false);
    device.play(looping, click, 1, true);

    // Real time: the mixer drains the 50 ms clip on its own thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Leaves as soon as the click has ended; the deadline only matters if it never does.
    while (device.isPlaying(once) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(device.isPlaying(once));
    // Three times the click's 50 ms, so a voice that was not repeating would have fallen silent by
    // now.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(device.isPlaying(looping));
}

TEST_F(MixerAudioDeviceTest, ChannelsGrowWithTheNumberOfEffectVoices) {
    MixerAudioDevice device(dir.path(), log);
    attach(device);
    ASSERT_TRUE(device.isOpen());
    const ClipId boom = open(device, "boom", VoiceKind::Effect);
    std::vector<VoiceId> voices;
    // Twenty is more than the eight channels SDL_mixer starts with, so the device has to allocate
    // more as voices are opened.
    for (int i = 0; i < 20; ++i)
        voices.push_back(device.openVoice(VoiceKind::Effect, "v" + std::to_string(i)));
    for (const VoiceId voice : voices) device.play(voice, boom, 1, true);
    // Checked only after every voice has started, so that a later voice taking an earlier one's
    // channel would show. Looping keeps any of them from ending in the meantime.
    for (std::size_t i = 0; i < voices.size(); ++i) EXPECT_TRUE(device.isPlaying(voices[i])) << i;

    // A closed voice's channel serves the next voice; the others keep sounding.
    device.closeVoice(voices[3]);
    const VoiceId reused = device.openVoice(VoiceKind::Effect, "reused");
    device.play(reused, boom, 1, true);
    EXPECT_TRUE(device.isPlaying(reused));
    EXPECT_TRUE(device.isPlaying(voices[4]));
}

TEST_F(MixerAudioDeviceTest, VolumeMapsToMixerRange) {
    // The 0.7 row pins the rounding: 0.7 * 128 is 89.6, which must give 90 where truncation would
    // give 89. Values outside 0 to 1 are clamped, so -1 gives 0 and 2 gives the maximum. NaN needs
    // a row of its own because it compares false with both bounds; it must come out as silence.
    const struct {
        float volume;
        int mix;
    } cases[] = {{0, 0},
                 {1, MIX_MAX_VOLUME},
                 {0.5f, 64},
                 {0.7f, 90},
                 {-1, 0},
                 {2, MIX_MAX_VOLUME},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_EQ(toMixVolume(c.volume), c.mix) << c.volume;
}

TEST_F(MixerAudioDeviceTest, UnloadableClipsAreErrorsLoggedOnceAndPlayNothing) {
    // The file exists but its contents form no WAV header, so this clip fails in decoding, whereas
    // "missing" fails in the search for a file.
    test::writeBytes(dir / "broken.wav", test::Bytes(200, 7));
    MixerAudioDevice device(dir.path(), log);
    attach(device);
    ASSERT_TRUE(device.isOpen());
    (void)log.drain();
    const VoiceId voice = device.openVoice(VoiceKind::Effect, "effect");
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Result<ClipId> missing = device.openClip("missing", VoiceKind::Effect);
        ASSERT_FALSE(missing.ok());
        // With no file found the error can only name the path without an extension; the broken
        // clip below is named with its .wav.
        EXPECT_NE(missing.error().find((dir / "missing").string()), std::string::npos) << missing.error();
        const Result<ClipId> broken = device.openClip("broken", VoiceKind::Stream);
        ASSERT_FALSE(broken.ok());
        EXPECT_NE(broken.error().find((dir / "broken.wav").string()), std::string::npos) << broken.error();
    }
    // Two attempts at two clips make four failures but only two lines, one for each clip. The
    // drain before the loop removed whatever attaching had logged.
    EXPECT_EQ(log.drain().size(), 2U);
    // An empty ClipId, which is what a caller is left with after a failed open, must be accepted
    // and start nothing.
    device.play(voice, ClipId{}, 1, false);
    EXPECT_FALSE(device.isPlaying(voice));
}

TEST_F(MixerAudioDeviceTest, FailedOpenLeavesASilentDeviceThatStillKnowsLengths) {
    MixerOptions options;
    // The library loads as usual and only the opening of the output fails, unlike the later test
    // in which the library itself is absent.
    options.device = "no such output";
    MixerAudioDevice device(dir.path(), log, options);
    attach(device);
    EXPECT_FALSE(device.isOpen());
    EXPECT_TRUE(anyLineHas(log.drain(), "no sound")) << "the reason for silence is logged";

    const ClipId music = open(device, "music1", VoiceKind::Stream);
    // Far tighter than the 0.01 allowed on an open device: without an output there is no rate to
    // resample to, so nothing rounds the length.
    EXPECT_NEAR(device.clipLength(music), 2.0, 1e-9);
    const ClipId boom = open(device, "boom", VoiceKind::Effect);
    const VoiceId voice = device.openVoice(VoiceKind::Effect, "effect");
    const VoiceId stream = device.openVoice(VoiceKind::Stream, "music");
    // From here on each voice call is made on a device with no output. The calls must do nothing,
    // and a looped play must not count as playing.
    device.play(voice, boom, 1, true);
    device.play(stream, music, 1, true);
    device.setVolume(voice, 0.5f);
    device.pause(stream);
    device.resume(stream);
    EXPECT_FALSE(device.isPlaying(voice));
    EXPECT_FALSE(device.isPlaying(stream));
    device.closeVoice(voice);
    device.closeVoice(stream);
}

TEST_F(MixerAudioDeviceTest, SecondDeviceStaysSilentAndLeavesTheFirstPlaying) {
    MixerAudioDevice first(dir.path(), log);
    attach(first);
    ASSERT_TRUE(first.isOpen());
    const ClipId boom = open(first, "boom", VoiceKind::Effect);
    const VoiceId voice = first.openVoice(VoiceKind::Effect, "effect");
    first.play(voice, boom, 1, true);
    {
        MixerAudioDevice second(dir.path(), log);
        attach(second);
        EXPECT_FALSE(second.isOpen());
        // Both devices write to the same log, so this drain also takes any lines the first one
        // left.
        EXPECT_TRUE(anyLineHas(log.drain(), "already in use"));
    }
    // The second device has been destroyed by now, which must not close the output it never owned.
    EXPECT_TRUE(first.isPlaying(voice));
    // Starting the voice again shows that the mixer still takes commands, not only that an old
    // channel is still marked as busy.
    first.play(voice, boom, 1, false);
    EXPECT_TRUE(first.isPlaying(voice));
}

TEST_F(MixerAudioDeviceTest, LibraryLoadedInTheBackgroundOpensTheOutputAndWakesTheCaller) {
    MixerAudioDevice device(dir.path(), log);
    EXPECT_EQ(device.state(), MixerState::Waiting);
    // Atomic because the wake-up may come from a thread other than the test's.
    std::atomic<int> wakes = 0;
    device.loadInBackground([&wakes] { ++wakes; });
    device.loadInBackground([&wakes] { ++wakes; });  // ignored: one load is under way
    updateUntilAttached(device);
    ASSERT_TRUE(device.isOpen()) << (log.pending().empty() ? "" : log.pending().back());
    // Both callbacks add to the same counter, so a value of 1 means that exactly one of them ran.
    EXPECT_EQ(wakes, 1);

    const ClipId boom = open(device, "boom", VoiceKind::Effect);
    EXPECT_NEAR(device.clipLength(boom), 1.0, 0.01);
    const VoiceId voice = device.openVoice(VoiceKind::Effect, "effect");
    device.play(voice, boom, 1, false);
    EXPECT_TRUE(device.isPlaying(voice));
}

TEST_F(MixerAudioDeviceTest, LibraryThatDoesNotLoadLeavesASilentDeviceWithOneMessage) {
    MixerAudioDevice device(dir.path(), log);
    // No load has been started yet, so the clip, the voice and the play request all reach a device
    // that is still waiting.
    const ClipId music = open(device, "music1", VoiceKind::Stream);
    const VoiceId stream = device.openVoice(VoiceKind::Stream, "music");
    device.play(stream, music, 1, true);
    EXPECT_TRUE(device.isPlaying(stream)) << "waiting, the track counts as playing";
    (void)log.drain();

    bool woken = false;
    // The second argument names the library file to load in place of the default one.
    device.loadInBackground([&woken] { woken = true; }, "libno-such-mixer.so.0");
    updateUntilAttached(device);
    EXPECT_EQ(device.state(), MixerState::Silent);
    EXPECT_TRUE(woken) << "a failed load must wake the caller too";
    const std::vector<std::string> lines = log.drain();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_TRUE(anyLineHas(lines, "no sound: the sound library libno-such-mixer.so.0 did not load"))
        << lines[0];

    EXPECT_FALSE(device.isPlaying(stream)) << "the waiting track is dropped with the sound";
    EXPECT_NEAR(device.clipLength(music), 2.0, 1e-9);
    // Clips and voices can still be opened after the failure, so the game needs no separate path
    // for running without sound.
    const ClipId boom = open(device, "boom", VoiceKind::Effect);
    const VoiceId voice = device.openVoice(VoiceKind::Effect, "effect");
    device.play(voice, boom, 1, true);
    device.setVolume(voice, 0.5f);
    device.pause(voice);
    device.resume(voice);
    EXPECT_FALSE(device.isPlaying(voice));
    device.update(1);
    device.attach(library);  // too late: the device stays as it was
    EXPECT_EQ(device.state(), MixerState::Silent);
    // The log was last drained right after the failure, so this covers every call since then,
    // including the late attach.
    EXPECT_TRUE(log.drain().empty());
}

// What the game asks for before the library is in: each voice keeps what it was last asked, and
// plays it from the beginning once the output opens, unless it would have ended by then.
TEST_F(MixerAudioDeviceTest, SoundsAskedForWhileWaitingStartOnceTheOutputOpens) {
    // No background load is started here. The device simply stays in Waiting until the test
    // attaches the library, which keeps the timing under the test's control.
    MixerAudioDevice device(dir.path(), log);
    const ClipId music = open(device, "music1", VoiceKind::Stream);  // 2 s
    const ClipId boom = open(device, "boom", VoiceKind::Effect);     // 1 s
    const ClipId click = open(device, "click", VoiceKind::Effect);   // 50 ms
    EXPECT_NEAR(device.clipLength(boom), 1.0, 0.01) << "lengths are known before the load";
    const VoiceId track = device.openVoice(VoiceKind::Stream, "music");
    const VoiceId jingle = device.openVoice(VoiceKind::Stream, "jingle");
    const VoiceId once = device.openVoice(VoiceKind::Effect, "once");
    const VoiceId late = device.openVoice(VoiceKind::Effect, "late");
    const VoiceId held = device.openVoice(VoiceKind::Effect, "held");
    const VoiceId stopped = device.openVoice(VoiceKind::Effect, "stopped");

    device.play(jingle, music, 1, false);
    device.play(track, music, 0.5f, true);  // cuts the jingle, as the one music player would
    device.setVolume(track, 0.25f);
    device.play(once, boom, 1, false);
    device.play(late, click, 1, false);
    device.play(held, boom, 1, true);
    device.pause(held);
    device.play(stopped, boom, 1, true);
    device.stop(stopped);
    device.update(0.1f);  // the click has had its 50 ms; the boom has 0.9 s to go

    // One table serves before and after the output opens, because opening must not change any
    // answer. Held and stopped both read false; only the resume at the end tells them apart, since
    // a pause keeps the request and a stop forgets it.
    const struct {
        VoiceId voice;
        bool playing;
    } waiting[] = {{track, true}, {jingle, false}, {once, true},
                   {late, false}, {held, false},   {stopped, false}};
    for (const auto& c : waiting)
        EXPECT_EQ(device.isPlaying(c.voice), c.playing) << "waiting, voice " << c.voice.value;

    attach(device);
    ASSERT_TRUE(device.isOpen());
    for (const auto& c : waiting)
        EXPECT_EQ(device.isPlaying(c.voice), c.playing) << "open, voice " << c.voice.value;
    EXPECT_EQ(library.value().volumeMusic(-1), 32) << "the volume last given while waiting";
    EXPECT_NEAR(device.clipLength(boom), 1.0, 0.01) << "decoded again at the output's rate";
    device.resume(held);
    EXPECT_TRUE(device.isPlaying(held)) << "the paused loop was started paused";
}

}  // namespace
}  // namespace ck
