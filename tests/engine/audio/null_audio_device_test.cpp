/*
 * Drives NullAudioDevice through its public calls and checks what it reports as playing, without
 * any real sound output. Time passes only when a test calls update, here in steps of a sixtieth of
 * a second, so clip ends can be pinned to exact frames. Clips come either from files written to
 * the fixture's folder or from defineClip, which needs no file. Voices are opened with a kind and
 * a label, and the event list and the log show what the device did or refused.
 */
#include "engine/audio/null_audio_device.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_test_support.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;
using Lines = std::vector<std::string>;

class NullAudioDeviceTest : public ::testing::Test {
protected:
    NullAudioDeviceTest() { log.setEcho(false); }

    // A failed open is reported but does not end the test; the caller then goes on with a default
    // ClipId.
    ClipId open(std::string_view name, VoiceKind kind = VoiceKind::Effect) {
        Result<ClipId> clip = device.openClip(name, kind);
        EXPECT_TRUE(clip.ok()) << name;
        return clip ? clip.value() : ClipId{};
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) device.update(kFrame);
    }

    // The order of these members matters: the device is built from the folder's path and the log,
    // so both must exist before it and outlive it.
    test::SoundDir dir;
    Log log;
    NullAudioDevice device{dir.path(), log};
};

TEST_F(NullAudioDeviceTest, OneShotPlaysForItsLengthInGameTimeAndPausesDoNotCount) {
    test::writeWav(dir.path(), "push", 0.25);  // 15 frames
    const ClipId push = open("push");
    EXPECT_DOUBLE_EQ(device.clipLength(push), 0.25);
    const VoiceId voice = device.openVoice(VoiceKind::Effect, "effect");

    device.play(voice, push, 1, false);
    frames(10);
    device.pause(voice);
    EXPECT_FALSE(device.isPlaying(voice));
    // These frames are far longer than the clip, so a pause that counted them would leave nothing
    // to resume.
    frames(100);
    device.resume(voice);
    frames(4);
    EXPECT_TRUE(device.isPlaying(voice)) << "14 frames of 15 played";
    frames(1);
    EXPECT_FALSE(device.isPlaying(voice));

    // Once finished, resume does not bring it back; a new play starts the full length again.
    device.resume(voice);
    EXPECT_FALSE(device.isPlaying(voice));
    device.play(voice, push, 1, false);
    frames(14);
    EXPECT_TRUE(device.isPlaying(voice));
}

TEST_F(NullAudioDeviceTest, LoopingClipPlaysUntilStopped) {
    device.defineClip("spin", 0.1);
    const VoiceId voice = device.openVoice(VoiceKind::Effect, "reward");
    device.play(voice, open("spin"), 1, true);
    // 600 frames are 10 seconds, a hundred times the clip's length.
    frames(600);
    EXPECT_TRUE(device.isPlaying(voice));
    device.stop(voice);
    EXPECT_FALSE(device.isPlaying(voice));
}

TEST_F(NullAudioDeviceTest, OnlyOneStreamSoundsAtOnceWhileEffectsOverlap) {
    device.defineClip("music1", 120);
    device.defineClip("music2", 120);
    device.defineClip("push", 1);
    const VoiceId musicA = device.openVoice(VoiceKind::Stream, "music");
    const VoiceId musicB = device.openVoice(VoiceKind::Stream, "music");
    const VoiceId effectA = device.openVoice(VoiceKind::Effect, "effect");
    const VoiceId effectB = device.openVoice(VoiceKind::Effect, "click");
    // The second voice opened under a label in use gets a numbered one, so events can tell the two
    // apart.
    EXPECT_EQ(device.label(musicB), "music#2");

    device.play(musicA, open("music1", VoiceKind::Stream), 0.7f, false);
    device.play(effectA, open("push"), 1, false);
    device.play(effectB, open("push"), 1, false);
    // Starting the second stream silences the first, though they are separate voices; the two
    // effects started in between are left alone.
    device.play(musicB, open("music2", VoiceKind::Stream), 0.7f, false);
    EXPECT_FALSE(device.isPlaying(musicA));
    EXPECT_TRUE(device.isPlaying(musicB));
    EXPECT_TRUE(device.isPlaying(effectA));
    EXPECT_TRUE(device.isPlaying(effectB));
}

TEST_F(NullAudioDeviceTest, ClipOfTheWrongKindOrAClosedVoiceDoesNothing) {
    device.defineClip("music1", 120);
    const ClipId asEffect = open("music1", VoiceKind::Effect);
    const VoiceId music = device.openVoice(VoiceKind::Stream, "music");
    // The clip was opened as an effect, so a stream voice must refuse it.
    device.play(music, asEffect, 1, false);
    EXPECT_FALSE(device.isPlaying(music));

    const VoiceId effect = device.openVoice(VoiceKind::Effect, "effect");
    device.closeVoice(effect);
    device.play(effect, asEffect, 1, false);
    device.stop(effect);
    EXPECT_FALSE(device.isPlaying(effect));
    // Refused calls leave no event either. The front() is evaluated only when the check fails,
    // that is, when the list has an entry.
    EXPECT_TRUE(device.events().empty()) << device.events().front();
    // The freed label is free again.
    EXPECT_EQ(device.label(device.openVoice(VoiceKind::Effect, "effect")), "effect");
}

TEST_F(NullAudioDeviceTest, ClipFailuresAreValuesLoggedOnceEach) {
    test::writeBytes(dir / "broken.wav", test::Bytes(64, 0));
    // Three rounds over three bad names make nine failures, but only the first for each name may
    // add a log line.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(device.openClip("missing", VoiceKind::Effect).ok());
        EXPECT_FALSE(device.openClip("broken", VoiceKind::Effect).ok());
        EXPECT_FALSE(device.openClip("../escape", VoiceKind::Effect).ok());
    }
    const Lines lines = log.drain();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_NE(lines[0].find((dir / "missing").string() + ".ogg or .wav"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find((dir / "broken.wav").string()), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("'../escape'"), std::string::npos) << lines[2];
}

TEST_F(NullAudioDeviceTest, DefinedClipWinsOverTheFileAndOggIsPreferredToWav) {
    test::writeWav(dir.path(), "win", 2);
    // The file says 2 seconds and the definition 0.5, so the length read back shows which one was
    // used.
    device.defineClip("win", 0.5);
    EXPECT_DOUBLE_EQ(device.clipLength(open("win")), 0.5);

    test::writeWav(dir.path(), "hint", 1);
    test::writeBytes(dir / "hint.ogg", test::Bytes(8, 0));  // an unreadable .ogg hides the .wav
    EXPECT_FALSE(device.openClip("hint", VoiceKind::Effect).ok());
}

TEST_F(NullAudioDeviceTest, DrainHandsOverEachEventOnce) {
    device.defineClip("tele", 0.5);
    const VoiceId voice = device.openVoice(VoiceKind::Effect, "effect");
    device.play(voice, open("tele"), 0.5f, false);
    // Here vol=0.5 is the volume given to play, not the clip's length, which happens to be the
    // same number.
    EXPECT_EQ(device.drainEvents(), (Lines{"play effect tele vol=0.5 loop=0"}));
    EXPECT_TRUE(device.drainEvents().empty());
    device.stop(voice);
    EXPECT_EQ(device.drainEvents(), (Lines{"stop effect"}));
}

}  // namespace
}  // namespace ck
