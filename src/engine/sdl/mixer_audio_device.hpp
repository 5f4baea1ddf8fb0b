// The game's sound output on SDL2_mixer. Effects are decoded whole into Mix_Chunks and each effect
// voice plays on a mixer channel of its own; the stream voice plays through Mix_Music, decoded
// while it plays, so a two-minute track never sits in memory. SDL2_mixer has one music player,
// hence one stream sounding at a time.
//
// The mixer library comes to the device after it is made (see MixerLibrary): handed over by
// attach(), or loaded on a thread of its own by loadInBackground() and attached by the first
// update() after it is loaded. Until then the device is waiting: clips open (their lengths read
// from the files' headers), and what is played, paused, resumed, stopped or given a volume is
// kept per voice, so that a sound or a track asked for early starts, from its beginning, once the
// output is open. A waiting play counts as playing. A play that does not loop is kept only for its
// clip's length of unpaused game time (as update() counts it): one that would have ended by the
// time the output opens is dropped, and is playing no more from then on.
//
// The device starts and stops SDL's audio subsystem itself. If the library does not load, or no
// output can be opened (no driver, no such device, the mixer already opened by someone else), it
// says so in the log once and stays silent: clips still open and report their lengths, plays do
// nothing and nothing is ever playing, so the game goes on without sound.
//
// One MixerAudioDevice per process at a time: SDL2_mixer's output is process-wide.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/clip_cache.hpp"
#include "engine/audio/voice_slots.hpp"
#include "engine/core/log.hpp"
#include "engine/sdl/mixer_library.hpp"

namespace ck {

struct MixChunkFree {
    decltype(&Mix_FreeChunk) free = nullptr;
    void operator()(Mix_Chunk* chunk) const noexcept { free(chunk); }
};
struct MixMusicFree {
    decltype(&Mix_FreeMusic) free = nullptr;
    void operator()(Mix_Music* music) const noexcept { free(music); }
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

enum class MixerState : std::uint8_t {
    Waiting,  // for the library
    Open,
    Silent,
};

using MixerLoad = Result<MixerLibrary>;

class MixerAudioDevice final : public AudioDevice {
public:
    // Load failures and the reason for silence go to `log`, which must outlive the device.
    MixerAudioDevice(std::filesystem::path folder, Log& log, MixerOptions options = {});
    ~MixerAudioDevice() override;

    // Opens the output with the loaded library and starts what was asked for while waiting; a
    // failed load (its error says why) leaves the device silent. Only the first call counts.
    void attach(MixerLoad library);
    // Loads the library named `name` on a thread of its own, for the first update() after it is
    // loaded to attach. `loaded`, when given, is called on that thread once the load is over, to
    // wake a loop that sleeps. Only the first call counts, and none once the device is attached.
    void loadInBackground(std::function<void()> loaded = {}, std::string name = MixerLibrary::kDefaultName);

    [[nodiscard]] MixerState state() const noexcept { return state_; }
    [[nodiscard]] bool isOpen() const noexcept { return state_ == MixerState::Open; }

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

private:
    struct Clip {
        MixChunk chunk;  // effect clips, once decoded
        MixMusic music;  // stream clips, once decoded
        double length = 0;
    };
    // What a voice was last asked to play while the device waited.
    struct Waiting {
        ClipId clip;
        bool loop = false;
        bool paused = false;
        double age = 0;  // seconds of game time it has been waiting, unpaused
    };
    struct Voice {
        std::string label;
        VoiceKind kind;
        int channel = -1;  // mixer channel of an effect voice; -1 when silent
        float volume = 1;
        std::optional<Waiting> waiting;
    };

    [[nodiscard]] std::optional<std::string> openOutput();
    void ageWaitingSounds(float dt);
    void becomeSilent(const std::string& reason);
    void startWaitingSounds();
    Result<Clip> load(std::string_view name, VoiceKind kind);
    [[nodiscard]] std::optional<std::string> decode(const std::string& path, VoiceKind kind, Clip& clip);
    [[nodiscard]] double chunkLength(const Mix_Chunk& chunk) const;
    [[nodiscard]] Voice* find(VoiceId voice) { return voices_.find(voice); }
    [[nodiscard]] const Voice* find(VoiceId voice) const { return voices_.find(voice); }
    [[nodiscard]] int takeChannel();
    [[nodiscard]] bool ownsMusic(VoiceId voice) const noexcept { return isOpen() && voice == musicVoice_; }
    [[nodiscard]] bool waiting() const noexcept { return state_ == MixerState::Waiting; }

    std::optional<MixerLibrary> mix_;  // once attached
    std::filesystem::path folder_;
    Log& log_;
    MixerOptions options_;
    MixerState state_ = MixerState::Waiting;
    bool subsystemStarted_ = false;
    bool decodersStarted_ = false;
    ClipCache<Clip> clips_;
    VoiceSlots<Voice> voices_;
    std::vector<int> freeChannels_;
    int channelCount_ = 0;
    VoiceId musicVoice_;  // the voice that last started Mix_Music
    std::future<MixerLoad> loading_;
};

}  // namespace ck
