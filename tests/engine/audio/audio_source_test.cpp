/*
 * Drives AudioSource components through an engine whose device makes no sound but records each
 * call as a line of text. Tests call a source, step the engine to let clip time pass, then compare
 * the drained event lines and the playing state. Clips are real WAV files of known length, so the
 * frame on which a sound ends can be worked out: push lasts 15 frames, boom 60 and music1 120.
 */
#include "engine/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_test_support.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/runtime/engine.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;
using Lines = std::vector<std::string>;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        engine.log().setEcho(false);
        test::writeWav(dir.path(), "push", 0.25);  // 15 frames
        test::writeWav(dir.path(), "boom", 1.0);
        test::writeWav(dir.path(), "music1", 2.0);
        // The engine takes ownership, and the raw pointer is kept only to read the events. It must
        // not be used once a test has given the engine another device.
        auto owned = std::make_unique<NullAudioDevice>(dir.path(), engine.log());
        device = owned.get();
        engine.setAudioDevice(std::move(owned));
    }

    // The object's name matters, because it labels the source's events unless voiceName is set.
    AudioSource& source(const std::string& objectName, const char* clip) {
        auto& added = engine.world().at(engine.world().create(objectName)).addComponent<AudioSource>();
        added.clip = AudioClip(clip);
        return added;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }

    // Declared before engine so that it is destroyed after it: the sound folder outlives the
    // device that reads from it.
    test::SoundDir dir;
    Engine engine;
    NullAudioDevice* device = nullptr;
};

// The steps share one source, so their order matters: each starts from the state the one before
// left. Pausing or resuming after a stop is still recorded but starts nothing. Volume 3 is clamped
// to 1, which is why the looping play that follows reports vol=1 and not the earlier 0.5. No frame
// runs between steps, so the playing state changes through the calls alone.
TEST_F(AudioSourceTest, EachCallIsRecordedAndDrivesThePlayingState) {
    AudioSource& effect = source("effect", "boom");
    const struct {
        const char* what;
        std::function<void(AudioSource&)> act;
        const char* event;
        bool playing;
    } steps[] = {
        {"play", [](AudioSource& s) { s.play(); }, "play effect boom vol=1 loop=0", true},
        {"volume while playing", [](AudioSource& s) { s.setVolume(0.5f); }, "volume effect 0.5", true},
        {"pause", [](AudioSource& s) { s.pause(); }, "pause effect", false},
        {"unPause", [](AudioSource& s) { s.unPause(); }, "resume effect", true},
        {"stop", [](AudioSource& s) { s.stop(); }, "stop effect", false},
        {"pause after stop", [](AudioSource& s) { s.pause(); }, "pause effect", false},
        {"resume after stop", [](AudioSource& s) { s.resume(); }, "resume effect", false},
        {"volume is clamped", [](AudioSource& s) { s.setVolume(3); }, "volume effect 1", false},
        {"play looping",
         [](AudioSource& s) {
             s.loop = true;
             s.play();
         },
         "play effect boom vol=1 loop=1", true},
    };
    for (const auto& step : steps) {
        step.act(effect);
        // Draining empties the record, so each comparison sees the event of its own step only.
        EXPECT_EQ(device->drainEvents(), (Lines{step.event})) << step.what;
        EXPECT_EQ(effect.isPlaying(), step.playing) << step.what;
    }
    // Five seconds, five times the length of boom.
    frames(300);
    EXPECT_TRUE(effect.isPlaying()) << "a looping clip outlasts its length";
}

// Boom is cut at frame 30 of 60 and push ends at frame 45, before boom would have run out, so the
// source follows the new clip only. Neither the cut nor the natural end is recorded as a stop.
TEST_F(AudioSourceTest, OneShotStopsAfterItsLengthAndAPlayCutsTheClipBefore) {
    AudioSource& effect = source("effect", "boom");
    effect.play();
    frames(30);
    effect.clip = AudioClip("push");
    effect.play();
    frames(14);
    EXPECT_TRUE(effect.isPlaying());
    frames(1);
    EXPECT_FALSE(effect.isPlaying()) << "push lasts 15 frames from its own start";
    EXPECT_EQ(device->drainEvents(),
              (Lines{"play effect boom vol=1 loop=0", "play effect push vol=1 loop=0"}));
}

// Six plays on two sources leave a single log line, so the warning is given once per clip and not
// once per source. The line names the path tried without its extension.
TEST_F(AudioSourceTest, MissingClipIsSilentAndLoggedOnce) {
    AudioSource& first = source("effect", "nope");
    AudioSource& second = source("click", "nope");
    for (int i = 0; i < 3; ++i) {
        first.play();
        second.play();
    }
    EXPECT_FALSE(first.isPlaying());
    EXPECT_DOUBLE_EQ(first.clipLength(), 0);
    EXPECT_TRUE(device->drainEvents().empty());
    const Lines lines = engine.log().drain();
    ASSERT_EQ(lines.size(), 1U) << lines.back();
    EXPECT_NE(lines[0].find((dir / "nope").string() + ".ogg or .wav"), std::string::npos) << lines[0];
}

TEST_F(AudioSourceTest, StreamingSourceUsesItsVoiceNameAndKnowsTheClipLength) {
    AudioSource& music = source("AudioControl", "music1");
    music.streaming = true;
    // Set before the first call that is recorded, so the events carry this label and not the
    // object's name.
    music.voiceName = "music";
    music.setVolume(0.7f);
    music.play();
    EXPECT_DOUBLE_EQ(music.clipLength(), 2.0);
    EXPECT_EQ(device->drainEvents(), (Lines{"volume music 0.7", "play music music1 vol=0.7 loop=0"}));
    frames(119);
    EXPECT_TRUE(music.isPlaying());
    frames(1);
    EXPECT_FALSE(music.isPlaying());
}

// The copy is made while the original plays. It takes over the volume of 0.25 but not the playing
// state, and its own label, sfx(Clone), shows that stopping it leaves the original's voice alone.
TEST_F(AudioSourceTest, CopyPlaysOnAVoiceOfItsOwn) {
    AudioSource& original = source("sfx", "boom");
    original.setVolume(0.25f);
    original.play();
    const ObjectId copyId = engine.world().instantiate(original.objectId());
    frames(1);
    auto* copy = engine.world().at(copyId).getComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isPlaying()) << "the copy shares no voice with the original";
    copy->play();
    copy->stop();
    EXPECT_TRUE(original.isPlaying());
    EXPECT_EQ(device->drainEvents(), (Lines{"volume sfx 0.25", "play sfx boom vol=0.25 loop=0",
                                            "play sfx(Clone) boom vol=0.25 loop=0", "stop sfx(Clone)"}));
}

// Boom has most of its second left when the object goes, so the voice is freed by the destruction
// and not by the clip ending. After the frame, first refers to a destroyed component and must not
// be used.
TEST_F(AudioSourceTest, DestroyedObjectGivesItsVoiceBack) {
    AudioSource& first = source("effect", "boom");
    first.play();
    engine.world().destroy(first.objectId());
    frames(1);
    source("effect", "boom").play();
    EXPECT_EQ(device->drainEvents(),
              (Lines{"play effect boom vol=1 loop=0", "play effect boom vol=1 loop=0"}))
        << "a leaked voice would keep the label taken";
}

// With no device the calls must do nothing and log nothing, and the clip length reads 0 even
// though boom exists on disk.
TEST_F(AudioSourceTest, WithoutADeviceEverythingIsSilent) {
    engine.setAudioDevice(nullptr);
    AudioSource& effect = source("effect", "boom");
    effect.setVolume(0.5f);
    effect.play();
    effect.pause();
    effect.unPause();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_DOUBLE_EQ(effect.clipLength(), 0);
    effect.stop();
    frames(2);
    EXPECT_TRUE(engine.log().drain().empty());
}

}  // namespace
}  // namespace ck
