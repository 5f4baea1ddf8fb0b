// A component that plays clips on one voice of the engine's audio device: the music source, the
// effect source, the click source of the game's audio service.
//
// Settings (clip, loop, streaming) are read when play() runs; the volume applies at once, also to
// the sound playing now. Playing cuts whatever this source was playing; other sources go on.
// The voice is opened on the first call that needs it and closed when the component goes, which
// stops its sound. A copy (Instantiate) gets a voice of its own.
//
// With no audio device on the engine every call is silent and isPlaying() is false. A clip that
// cannot be loaded plays nothing; the device logs it once.
#pragma once

#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/component.hpp"

namespace ck {

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    AudioClip clip;
    bool loop = false;
    // Long music: decoded while it plays instead of held whole in memory.
    bool streaming = false;
    // The voice's name in the device's events and logs; empty = the object's name.
    std::string voiceName;

    [[nodiscard]] float volume() const noexcept { return volume_; }
    // Clamped to 0..1.
    void setVolume(float volume);

    // Starts `clip` from its beginning with the current volume and loop flag.
    void play();
    void stop();
    // Holds the position; unPause() continues from it and does nothing unless paused.
    void pause();
    void unPause();
    void resume() { unPause(); }
    // False while paused, once stopped, and once a clip that does not loop has finished.
    [[nodiscard]] bool isPlaying() const;

    // Seconds in one pass of `clip` (loading it if need be); 0 when there is none, it cannot be
    // loaded or there is no device.
    [[nodiscard]] double clipLength() const;

    void OnDestroy() override { release(); }

private:
    [[nodiscard]] VoiceKind kind() const noexcept {
        return streaming ? VoiceKind::Stream : VoiceKind::Effect;
    }
    [[nodiscard]] AudioDevice* device() const;
    // The device with this source's voice open on it, or null when there is no device.
    AudioDevice* withVoice();
    void release() noexcept;

    float volume_ = 1;
    // The device the voice was opened on: a voice is only ever handed back to the device that made it.
    AudioDevice* voiceDevice_ = nullptr;
    VoiceId voice_;
    VoiceKind voiceKind_ = VoiceKind::Effect;
};

}  // namespace ck
