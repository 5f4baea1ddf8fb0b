// The game's sound output on SDL2_mixer. Effects are decoded whole into Mix_Chunks and each effect
// voice plays on a mixer channel of its own; the stream voice plays through Mix_Music, decoded
// while it plays, so a two-minute track never sits in memory. SDL2_mixer has one music player,
// hence one stream sounding at a time.
//
// The device starts and stops SDL's audio subsystem itself. If no output can be opened (no
// driver, no such device, the mixer already opened by someone else) it says so in the log once
// and stays silent: clips still open and report their lengths (read from the files' headers),
// plays do nothing and nothing is ever playing, so the game goes on without sound.
//
// One MixerAudioDevice per process at a time: SDL2_mixer's output is process-wide.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/clip_cache.hpp"
#include "engine/audio/voice_slots.hpp"
#include "engine/core/log.hpp"

namespace ck {

struct MixChunkFree {
    void operator()(Mix_Chunk* chunk) const noexcept { Mix_FreeChunk(chunk); }
};
struct MixMusicFree {
    void operator()(Mix_Music* music) const noexcept { Mix_FreeMusic(music); }
};
using MixChunk = std::unique_ptr<Mix_Chunk, MixChunkFree>;
using MixMusic = std::unique_ptr<Mix_Music, MixMusicFree>;

struct MixerOptions {
    int frequency = 44100;  // Hz; the driver may pick another
    std::uint16_t format = AUDIO_S16SYS;
    int channels = 2;      // speakers; the driver may pick another
    int chunkSize = 1024;  // sample frames per mixing pass: lower = less latency, more work
    std::string device;    // output device name; empty = the system's default
};

// 0..1 to SDL2_mixer's 0..MIX_MAX_VOLUME, clamped and rounded.
[[nodiscard]] int toMixVolume(float volume) noexcept;

class MixerAudioDevice final : public AudioDevice {
public:
    // Load failures and the reason for silence go to `log`, which must outlive the device.
    MixerAudioDevice(std::filesystem::path folder, Log& log, const MixerOptions& options = {});
    ~MixerAudioDevice() override;

    // False when the device is silent (see above).
    [[nodiscard]] bool isOpen() const noexcept { return open_; }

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

private:
    struct Clip {
        MixChunk chunk;  // effect clips, when the device is open
        MixMusic music;  // stream clips, when the device is open
        double length = 0;
    };
    struct Voice {
        std::string label;
        VoiceKind kind;
        int channel = -1;  // mixer channel of an effect voice; -1 when silent
        float volume = 1;
    };

    Result<Clip> load(std::string_view name, VoiceKind kind);
    [[nodiscard]] double chunkLength(const Mix_Chunk& chunk) const;
    [[nodiscard]] Voice* find(VoiceId voice) { return voices_.find(voice); }
    [[nodiscard]] const Voice* find(VoiceId voice) const { return voices_.find(voice); }
    [[nodiscard]] int takeChannel();
    [[nodiscard]] bool ownsMusic(VoiceId voice) const noexcept { return open_ && voice == musicVoice_; }

    std::filesystem::path folder_;
    Log& log_;
    bool subsystemStarted_ = false;
    bool decodersStarted_ = false;
    bool open_ = false;
    ClipCache<Clip> clips_;
    VoiceSlots<Voice> voices_;
    std::vector<int> freeChannels_;
    int channelCount_ = 0;
    VoiceId musicVoice_;  // the voice that last started Mix_Music
};

}  // namespace ck
