#include "engine/sdl/mixer_audio_device.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/audio/clip_duration.hpp"
#include "engine/audio/clip_path.hpp"

namespace ck {

namespace {

// Enough for the game's few effect sources; more are added when scene data asks for them.
constexpr int kFirstChannels = 8;

}  // namespace

int toMixVolume(float volume) noexcept {
    return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME));
}

MixerAudioDevice::MixerAudioDevice(std::filesystem::path folder, Log& log, MixerOptions options)
    : folder_(std::move(folder)), log_(log), options_(std::move(options)), clips_(log) {}

MixerAudioDevice::~MixerAudioDevice() {
    if (isOpen()) {
        mix_->haltChannel(-1);
        mix_->haltMusic();
        // Chunks and music must be freed while the output they were converted for still exists.
        clips_.clear();
        mix_->closeAudio();
    }
    if (decodersStarted_) mix_->quit();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::loadInBackground(std::function<void()> loaded, std::string name) {
    if (!waiting() || loading_.valid()) return;
    loading_ = std::async(std::launch::async, [loaded = std::move(loaded), name = std::move(name)] {
        MixerLoad library = MixerLibrary::load(name);
        // SDL keeps its error message per thread and frees it with threads of its own only.
        SDL_TLSCleanup();
        if (loaded) loaded();
        return library;
    });
}

void MixerAudioDevice::update(float dt) {
    if (waiting()) ageWaitingSounds(dt);
    if (!loading_.valid() || loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    attach(loading_.get());
}

// A sound that would have ended by now is not started late: an effect heard long after what
// caused it is out of step with the game, and a track played once would run past the time the
// game gave it.
void MixerAudioDevice::ageWaitingSounds(float dt) {
    for (auto& voice : voices_) {
        if (!voice || !voice->waiting || voice->waiting->loop || voice->waiting->paused) continue;
        voice->waiting->age += dt;
        const double length = clipLength(voice->waiting->clip);  // 0: not known, so kept
        if (length > 0 && voice->waiting->age >= length) voice->waiting.reset();
    }
}

void MixerAudioDevice::attach(MixerLoad library) {
    if (!waiting()) return;
    if (!library) {
        becomeSilent(library.error());
        return;
    }
    mix_ = std::move(library).value();
    if (const auto failure = openOutput()) {
        becomeSilent(*failure);
        return;
    }
    state_ = MixerState::Open;
    int frequency = 0;
    int speakers = 0;
    mix_->querySpec(&frequency, nullptr, &speakers);
    log_.info("sound output open: " + std::to_string(frequency) + " Hz, " + std::to_string(speakers) +
              " channels");
    startWaitingSounds();
}

void MixerAudioDevice::becomeSilent(const std::string& reason) {
    state_ = MixerState::Silent;
    log_.warn("no sound: " + reason);
    for (auto& voice : voices_)
        if (voice) voice->waiting.reset();
}

std::optional<std::string> MixerAudioDevice::openOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return std::string("the audio system did not start: ") + SDL_GetError();
    subsystemStarted_ = true;
    // A second device would share (and later close) the first one's output.
    if (mix_->querySpec(nullptr, nullptr, nullptr) != 0)
        return "the sound output is already in use by another audio device";
    // Without the Ogg decoder the .wav sounds still play, so this is only worth a warning.
    decodersStarted_ = true;
    if ((mix_->init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        log_.warn(std::string("Ogg sounds will not play: ") + Mix_GetError());
    }
    const char* device = options_.device.empty() ? nullptr : options_.device.c_str();
    if (mix_->openAudioDevice(options_.frequency, options_.format, options_.channels, options_.chunkSize,
                              device,
                              SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        return std::string("the sound output did not open: ") + Mix_GetError();
    }
    channelCount_ = mix_->allocateChannels(kFirstChannels);
    for (int channel = channelCount_; channel-- > 0;) freeChannels_.push_back(channel);
    return std::nullopt;
}

// Decodes the clips opened while waiting, gives the effect voices their channels, then plays what
// each voice was last asked for, in the state it was last left in.
void MixerAudioDevice::startWaitingSounds() {
    clips_.forEachLoaded([this](auto& entry) {
        Result<std::filesystem::path> file = findClipFile(folder_, entry.name);
        const auto failure = file ? decode(file.value().string(), entry.kind, *entry.payload)
                                  : std::optional<std::string>(file.error());
        if (failure) log_.warn(*failure);
    });
    std::uint32_t slot = 0;
    for (auto& voice : voices_) {
        const VoiceId id{++slot};
        if (!voice) continue;
        if (voice->kind == VoiceKind::Effect) {
            voice->channel = takeChannel();
            if (voice->channel < 0) log_.warn("no mixer channel left for sound voice " + voice->label);
        }
        const std::optional<Waiting> asked = std::exchange(voice->waiting, std::nullopt);
        if (!asked) continue;
        play(id, asked->clip, voice->volume, asked->loop);
        if (asked->paused) pause(id);
    }
}

Result<MixerAudioDevice::Clip> MixerAudioDevice::load(std::string_view name, VoiceKind kind) {
    Result<std::filesystem::path> file = findClipFile(folder_, name);
    if (!file) return Error{file.error()};
    Clip clip;
    if (!isOpen()) {
        // Not decoded (yet): the game still times its music by clip lengths.
        Result<double> length = readClipDuration(file.value());
        if (!length) return Error{length.error()};
        clip.length = length.value();
        return clip;
    }
    if (auto failure = decode(file.value().string(), kind, clip)) return Error{std::move(*failure)};
    return clip;
}

std::optional<std::string> MixerAudioDevice::decode(const std::string& path, VoiceKind kind, Clip& clip) {
    if (kind == VoiceKind::Effect) {
        clip.chunk = MixChunk(mix_->loadWav(path.c_str()), MixChunkFree{mix_->freeChunk});
        if (!clip.chunk) return "sound file " + path + ": cannot be decoded: " + Mix_GetError();
        clip.length = chunkLength(*clip.chunk);
        return std::nullopt;
    }
    clip.music = MixMusic(mix_->loadMus(path.c_str()), MixMusicFree{mix_->freeMusic});
    if (!clip.music) return "sound file " + path + ": cannot be decoded: " + Mix_GetError();
    const double length = mix_->musicDuration(clip.music.get());
    // Some decoders cannot tell; the header usually can.
    if (length >= 0) {
        clip.length = length;
    } else if (clip.length <= 0) {
        Result<double> header = readClipDuration(path);
        clip.length = header ? header.value() : 0;
    }
    return std::nullopt;
}

double MixerAudioDevice::chunkLength(const Mix_Chunk& chunk) const {
    int frequency = 0;
    int outputChannels = 0;
    Uint16 format = 0;
    if (mix_->querySpec(&frequency, &format, &outputChannels) == 0) return 0;
    // Chunks are converted to the output format on load, so the output format sizes them.
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * outputChannels;
    if (frequency <= 0 || bytesPerFrame <= 0) return 0;
    const Uint32 wholeFrames = chunk.alen / static_cast<Uint32>(bytesPerFrame);
    return static_cast<double>(wholeFrames) / frequency;
}

Result<ClipId> MixerAudioDevice::openClip(std::string_view name, VoiceKind kind) {
    return clips_.open(name, kind, [this, kind](std::string_view clipName) { return load(clipName, kind); });
}

double MixerAudioDevice::clipLength(ClipId clip) const {
    const auto* entry = clips_.find(clip);
    return entry != nullptr ? entry->payload->length : 0.0;
}

int MixerAudioDevice::takeChannel() {
    if (!isOpen()) return -1;
    if (freeChannels_.empty()) {
        const int grown = mix_->allocateChannels(channelCount_ * 2);
        for (int channel = grown; channel-- > channelCount_;) freeChannels_.push_back(channel);
        channelCount_ = grown;
        if (freeChannels_.empty()) return -1;
    }
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
}

VoiceId MixerAudioDevice::openVoice(VoiceKind kind, std::string_view label) {
    Voice voice{std::string(label), kind, -1, 1, std::nullopt};
    if (kind == VoiceKind::Effect && isOpen()) {
        voice.channel = takeChannel();
        if (voice.channel < 0) log_.warn("no mixer channel left for sound voice " + voice.label);
    }
    return voices_.add(std::move(voice));
}

void MixerAudioDevice::closeVoice(VoiceId voice) {
    Voice* v = find(voice);
    if (v == nullptr) return;
    stop(voice);
    if (v->channel >= 0) freeChannels_.push_back(v->channel);
    if (musicVoice_ == voice) musicVoice_ = {};
    voices_.remove(voice);
}

void MixerAudioDevice::play(VoiceId voice, ClipId clip, float volume, bool loop) {
    Voice* v = find(voice);
    const auto* entry = clips_.find(clip);
    if (v == nullptr || entry == nullptr || entry->kind != v->kind) return;
    v->volume = clampVolume(volume);
    if (waiting()) {
        // As the music player would: a stream started on one voice cuts the stream on the others.
        if (v->kind == VoiceKind::Stream) {
            for (auto& other : voices_)
                if (other && other->kind == VoiceKind::Stream) other->waiting.reset();
        }
        v->waiting = Waiting{clip, loop, false, 0};
        return;
    }
    if (!isOpen()) return;
    const char* failure = nullptr;
    if (v->kind == VoiceKind::Effect) {
        if (v->channel < 0 || !entry->payload->chunk) return;
        mix_->volume(v->channel, toMixVolume(v->volume));
        if (mix_->playChannelTimed(v->channel, entry->payload->chunk.get(), loop ? -1 : 0, -1) < 0)
            failure = Mix_GetError();
    } else {
        if (!entry->payload->music) return;
        mix_->haltMusic();
        musicVoice_ = voice;
        mix_->volumeMusic(toMixVolume(v->volume));
        if (mix_->playMusic(entry->payload->music.get(), loop ? -1 : 0) != 0) failure = Mix_GetError();
    }
    if (failure != nullptr)
        log_.warn("sound " + entry->name + " did not start on " + v->label + ": " + failure);
}

void MixerAudioDevice::stop(VoiceId voice) {
    Voice* v = find(voice);
    if (v == nullptr) return;
    v->waiting.reset();
    if (!isOpen()) return;
    if (v->kind == VoiceKind::Effect) {
        if (v->channel >= 0) mix_->haltChannel(v->channel);
    } else if (ownsMusic(voice)) {
        mix_->haltMusic();
    }
}

void MixerAudioDevice::pause(VoiceId voice) {
    Voice* v = find(voice);
    if (v == nullptr) return;
    if (v->waiting) v->waiting->paused = true;
    if (!isOpen()) return;
    if (v->kind == VoiceKind::Effect) {
        if (v->channel < 0) return;
        mix_->pause(v->channel);
        // The mixer marks a paused channel with the time of the pause, so a pause while SDL's
        // millisecond clock reads 0 (its first millisecond, and again when it wraps after 49
        // days) does not take. A millisecond later it does.
        if (mix_->paused(v->channel) == 0 && mix_->playing(v->channel) != 0) {
            SDL_Delay(1);
            mix_->pause(v->channel);
        }
    } else if (ownsMusic(voice)) {
        mix_->pauseMusic();
    }
}

void MixerAudioDevice::resume(VoiceId voice) {
    Voice* v = find(voice);
    if (v == nullptr) return;
    if (v->waiting) v->waiting->paused = false;
    if (!isOpen()) return;
    if (v->kind == VoiceKind::Effect) {
        if (v->channel >= 0) mix_->resume(v->channel);
    } else if (ownsMusic(voice)) {
        mix_->resumeMusic();
    }
}

void MixerAudioDevice::setVolume(VoiceId voice, float volume) {
    Voice* v = find(voice);
    if (v == nullptr) return;
    v->volume = clampVolume(volume);
    if (!isOpen()) return;
    if (v->kind == VoiceKind::Effect) {
        if (v->channel >= 0) mix_->volume(v->channel, toMixVolume(v->volume));
    } else if (ownsMusic(voice)) {
        mix_->volumeMusic(toMixVolume(v->volume));
    }
}

bool MixerAudioDevice::isPlaying(VoiceId voice) const {
    const Voice* v = find(voice);
    if (v == nullptr) return false;
    if (waiting()) return v->waiting && !v->waiting->paused;
    if (!isOpen()) return false;
    if (v->kind == VoiceKind::Effect) {
        return v->channel >= 0 && mix_->playing(v->channel) != 0 && mix_->paused(v->channel) == 0;
    }
    return ownsMusic(voice) && mix_->playingMusic() != 0 && mix_->pausedMusic() == 0;
}

}  // namespace ck
