// The engine's sound output, behind which sit SDL2_mixer in the game and a recording null device
// in tests and headless runs.
//
// Clips are opened by name from one folder given to the device at construction: `<name>.ogg`,
// else `<name>.wav`. A clip is opened for one kind of voice: an effect clip is decoded whole into
// memory, a stream clip (long music tracks) is decoded while it plays. Opening is cached per name
// and kind, failures included: a missing or undecodable file is an error value, written to the
// log once (naming the file), and every later open of it answers the same error quietly.
//
// Voices are where clips play: each audio source owns one. Playing on a voice cuts whatever that
// voice was playing; different voices play at the same time, except that only one stream voice
// sounds at once (starting a stream stops the stream on any other voice).
//
// Every call with an unknown or closed voice or clip id does nothing; nothing here throws.
// All calls come on the main thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/result.hpp"

namespace ck {

enum class VoiceKind : std::uint8_t {
    Effect,  // whole clip in memory, starts at once: short effects
    Stream,  // decoded while playing: music
};

struct ClipId {
    std::uint32_t value = 0;  // 0 = none
    [[nodiscard]] constexpr bool isNull() const noexcept { return value == 0; }
    friend constexpr bool operator==(ClipId, ClipId) = default;
};

struct VoiceId {
    std::uint32_t value = 0;  // 0 = none
    [[nodiscard]] constexpr bool isNull() const noexcept { return value == 0; }
    friend constexpr bool operator==(VoiceId, VoiceId) = default;
};

// Volumes are 0..1; anything else (NaN included) is pulled into that range.
[[nodiscard]] constexpr float clampVolume(float volume) noexcept {
    return volume > 0 ? (volume < 1 ? volume : 1.0f) : 0.0f;
}

class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice() = default;

    // Finds and loads the clip for voices of `kind` (see above for caching and errors).
    virtual Result<ClipId> openClip(std::string_view name, VoiceKind kind) = 0;
    // Length in seconds of one pass through the clip; 0 when unknown.
    [[nodiscard]] virtual double clipLength(ClipId clip) const = 0;

    // `label` names the voice in diagnostics; the device may make it unique.
    [[nodiscard]] virtual VoiceId openVoice(VoiceKind kind, std::string_view label) = 0;
    // Stops the voice and frees it; its id is dead afterwards.
    virtual void closeVoice(VoiceId voice) = 0;

    // Starts `clip` from its beginning. `volume` is clamped to 0..1; `loop` repeats it until
    // stopped. A clip of the other kind than the voice's does nothing.
    virtual void play(VoiceId voice, ClipId clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    // Pause holds the position; resume continues from it. Neither starts a stopped voice.
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    // Applies to the sound playing now and to later plays on the voice; clamped to 0..1.
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // True while a clip sounds on the voice: false once stopped, finished or while paused.
    [[nodiscard]] virtual bool isPlaying(VoiceId voice) const = 0;

    // Called by the engine once per frame, after animation, with the frame's game time.
    virtual void update(float dt) { (void)dt; }
};

}  // namespace ck
