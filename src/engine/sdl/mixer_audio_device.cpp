#include "engine/sdl/mixer_audio_device.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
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

MixerAudioDevice::MixerAudioDevice(std::filesystem::path folder, Log& log, const MixerOptions& options)
    : folder_(std::move(folder)), log_(log), clips_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.warn(std::string("no sound: the audio system did not start: ") + SDL_GetError());
        return;
    }
    subsystemStarted_ = true;
    // A second device would share (and later close) the first one's output.
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        log_.warn("no sound: the sound output is already in use by another audio device");
        return;
    }
    // Without the Ogg decoder the .wav sounds still play, so this is only worth a warning.
    decodersStarted_ = true;
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        log_.warn(std::string("Ogg sounds will not play: ") + Mix_GetError());
    }
    const char* device = options.device.empty() ? nullptr : options.device.c_str();
    if (Mix_OpenAudioDevice(options.frequency, options.format, options.channels, options.chunkSize, device,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        log_.warn(std::string("no sound: the sound output did not open: ") + Mix_GetError());
        return;
    }
    open_ = true;
    channelCount_ = Mix_AllocateChannels(kFirstChannels);
    for (int channel = channelCount_; channel-- > 0;) freeChannels_.push_back(channel);
}

MixerAudioDevice::~MixerAudioDevice() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Chunks and music must be freed while the output they were converted for still exists.
        clips_.clear();
        Mix_CloseAudio();
    }
    if (decodersStarted_) Mix_Quit();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Result<MixerAudioDevice::Clip> MixerAudioDevice::load(std::string_view name, VoiceKind kind) {
    Result<std::filesystem::path> file = findClipFile(folder_, name);
    if (!file) return Error{file.error()};
    const std::string path = file.value().string();
    Clip clip;
    if (!open_) {
        // Silent: nothing to decode for, but the game still times its music by clip lengths.
        Result<double> length = readClipDuration(file.value());
        if (!length) return Error{length.error()};
        clip.length = length.value();
        return clip;
    }
    if (kind == VoiceKind::Effect) {
        clip.chunk.reset(Mix_LoadWAV(path.c_str()));
        if (!clip.chunk) return Error{"sound file " + path + ": cannot be decoded: " + Mix_GetError()};
        clip.length = chunkLength(*clip.chunk);
        return clip;
    }
    clip.music.reset(Mix_LoadMUS(path.c_str()));
    if (!clip.music) return Error{"sound file " + path + ": cannot be decoded: " + Mix_GetError()};
    clip.length = Mix_MusicDuration(clip.music.get());
    if (clip.length < 0) {
        // Some decoders cannot tell; the header usually can.
        Result<double> length = readClipDuration(file.value());
        clip.length = length ? length.value() : 0;
    }
    return clip;
}

double MixerAudioDevice::chunkLength(const Mix_Chunk& chunk) const {
    int frequency = 0;
    int outputChannels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &outputChannels) == 0) return 0;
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
    if (!open_) return -1;
    if (freeChannels_.empty()) {
        const int grown = Mix_AllocateChannels(channelCount_ * 2);
        for (int channel = grown; channel-- > channelCount_;) freeChannels_.push_back(channel);
        channelCount_ = grown;
        if (freeChannels_.empty()) return -1;
    }
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
}

VoiceId MixerAudioDevice::openVoice(VoiceKind kind, std::string_view label) {
    Voice voice{std::string(label), kind};
    if (kind == VoiceKind::Effect) {
        voice.channel = takeChannel();
        if (voice.channel < 0 && open_) log_.warn("no mixer channel left for sound voice " + voice.label);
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
    if (!open_) return;
    const char* failure = nullptr;
    if (v->kind == VoiceKind::Effect) {
        if (v->channel < 0) return;
        Mix_Volume(v->channel, toMixVolume(v->volume));
        if (Mix_PlayChannel(v->channel, entry->payload->chunk.get(), loop ? -1 : 0) < 0)
            failure = Mix_GetError();
    } else {
        Mix_HaltMusic();
        musicVoice_ = voice;
        Mix_VolumeMusic(toMixVolume(v->volume));
        if (Mix_PlayMusic(entry->payload->music.get(), loop ? -1 : 0) != 0) failure = Mix_GetError();
    }
    if (failure != nullptr)
        log_.warn("sound " + entry->name + " did not start on " + v->label + ": " + failure);
}

void MixerAudioDevice::stop(VoiceId voice) {
    const Voice* v = find(voice);
    if (v == nullptr || !open_) return;
    if (v->kind == VoiceKind::Effect) {
        if (v->channel >= 0) Mix_HaltChannel(v->channel);
    } else if (ownsMusic(voice)) {
        Mix_HaltMusic();
    }
}

void MixerAudioDevice::pause(VoiceId voice) {
    const Voice* v = find(voice);
    if (v == nullptr || !open_) return;
    if (v->kind == VoiceKind::Effect) {
        if (v->channel < 0) return;
        Mix_Pause(v->channel);
        // The mixer marks a paused channel with the time of the pause, so a pause while SDL's
        // millisecond clock reads 0 (its first millisecond, and again when it wraps after 49
        // days) does not take. A millisecond later it does.
        if (Mix_Paused(v->channel) == 0 && Mix_Playing(v->channel) != 0) {
            SDL_Delay(1);
            Mix_Pause(v->channel);
        }
    } else if (ownsMusic(voice)) {
        Mix_PauseMusic();
    }
}

void MixerAudioDevice::resume(VoiceId voice) {
    const Voice* v = find(voice);
    if (v == nullptr || !open_) return;
    if (v->kind == VoiceKind::Effect) {
        if (v->channel >= 0) Mix_Resume(v->channel);
    } else if (ownsMusic(voice)) {
        Mix_ResumeMusic();
    }
}

void MixerAudioDevice::setVolume(VoiceId voice, float volume) {
    Voice* v = find(voice);
    if (v == nullptr) return;
    v->volume = clampVolume(volume);
    if (!open_) return;
    if (v->kind == VoiceKind::Effect) {
        if (v->channel >= 0) Mix_Volume(v->channel, toMixVolume(v->volume));
    } else if (ownsMusic(voice)) {
        Mix_VolumeMusic(toMixVolume(v->volume));
    }
}

bool MixerAudioDevice::isPlaying(VoiceId voice) const {
    const Voice* v = find(voice);
    if (v == nullptr || !open_) return false;
    if (v->kind == VoiceKind::Effect) {
        return v->channel >= 0 && Mix_Playing(v->channel) != 0 && Mix_Paused(v->channel) == 0;
    }
    return ownsMusic(voice) && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

}  // namespace ck
