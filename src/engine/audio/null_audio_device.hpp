// An audio device that makes no sound and writes down what it was asked to do, for tests and
// headless runs (the automation console reports the lines as "audio").
//
// Each call on an open voice adds one line, named by the voice's label:
//   play <voice> <clip> vol=<v> loop=<0|1>    (not written when the clip could not be loaded)
//   stop <voice>    pause <voice>    resume <voice>    volume <voice> <v>
// Volumes are written in their shortest form (1, 0.7). The calls are written as made, including
// a stop of a voice that was silent anyway; a clip ending by itself writes nothing.
//
// Playing is simulated in game time: a clip that does not loop stops playing once update() has
// been given its length in total (paused time does not count). Lengths come from the files'
// headers, so the sound folder must hold the files, or from defineClip().
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/voice_slots.hpp"
#include "engine/audio/clip_cache.hpp"
#include "engine/core/log.hpp"

namespace ck {

class NullAudioDevice final : public AudioDevice {
public:
    // Load failures go to `log`, which must outlive the device.
    NullAudioDevice(std::filesystem::path folder, Log& log);

    // A clip of `seconds` that needs no file; it wins over a file of the same name. Only affects
    // clips not opened yet.
    void defineClip(std::string name, double seconds);

    Result<ClipId> openClip(std::string_view name, VoiceKind kind) override;
    [[nodiscard]] double clipLength(ClipId clip) const override;
    [[nodiscard]] VoiceId openVoice(VoiceKind kind, std::string_view label) override;
    void closeVoice(VoiceId voice) override;
    void play(VoiceId voice, ClipId clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    [[nodiscard]] bool isPlaying(VoiceId voice) const override;
    void update(float dt) override;

    // The lines written since the last drain, oldest first.
    [[nodiscard]] std::vector<std::string> drainEvents();
    [[nodiscard]] const std::vector<std::string>& events() const noexcept { return events_; }
    // The label events use for `voice` (unique among open voices); empty for an unknown voice.
    [[nodiscard]] std::string_view label(VoiceId voice) const;

private:
    enum class State : std::uint8_t { Stopped, Playing, Paused };
    struct Voice {
        std::string label;
        VoiceKind kind;
        State state = State::Stopped;
        bool loop = false;
        float volume = 1;
        double remaining = 0;  // seconds left of a clip that does not loop
    };

    [[nodiscard]] Voice* find(VoiceId voice) { return voices_.find(voice); }
    [[nodiscard]] const Voice* find(VoiceId voice) const { return voices_.find(voice); }
    [[nodiscard]] std::string uniqueLabel(std::string_view wanted) const;
    void record(std::string line);

    std::filesystem::path folder_;
    ClipCache<double> clips_;  // payload: length in seconds
    std::unordered_map<std::string, double> defined_;
    VoiceSlots<Voice> voices_;
    std::vector<std::string> events_;
};

}  // namespace ck
