/*
 * Forwards playback calls to a voice on whatever audio device the engine holds at that moment.
 * Control calls go through withVoice(), which looks the device up anew, checks that the stored
 * voice still fits and opens another if not; a null result turns the call into a no-op. The const
 * queries use device() alone, so asking never opens a voice.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio_device.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace ck {

// Everything but the voice: two components must never drive one voice.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      streaming(other.streaming),
      voiceName(other.voiceName),
      volume_(other.volume_) {}

AudioSource::~AudioSource() {
    release();
}

AudioDevice* AudioSource::device() const {
    // A source not yet on an object has no engine to ask.
    if (objectId().isNull()) return nullptr;
    return services().find<AudioDevice>();
}

AudioDevice* AudioSource::withVoice() {
    AudioDevice* current = device();
    if (current == nullptr) return nullptr;
    // Device and kind must both still match: flipping `streaming` after a play makes the next call
    // close the Effect voice and open a Stream one.
    if (!voice_.isNull() && voiceDevice_ == current && voiceKind_ == kind()) return current;
    release();
    voice_ = current->openVoice(kind(), voiceName.empty() ? std::string_view(object().name) : voiceName);
    voiceDevice_ = current;
    voiceKind_ = kind();
    return current;
}

void AudioSource::release() noexcept {
    if (voice_.isNull()) return;
    // A device swapped out since the voice was opened has taken its voices with it.
    if (device() == voiceDevice_) voiceDevice_->closeVoice(voice_);
    voice_ = {};
    voiceDevice_ = nullptr;
}

void AudioSource::setVolume(float volume) {
    volume_ = clampVolume(volume);
    if (AudioDevice* out = withVoice()) out->setVolume(voice_, volume_);
}

void AudioSource::play() {
    if (clip.empty()) return;
    AudioDevice* out = withVoice();
    if (out == nullptr) return;
    // Opened with the same kind as the voice, because a device may refuse a clip opened for the
    // other kind.
    const Result<ClipId> opened = out->openClip(clip.name(), kind());
    if (opened) out->play(voice_, opened.value(), volume_, loop);
}

void AudioSource::stop() {
    if (AudioDevice* out = withVoice()) out->stop(voice_);
}

void AudioSource::pause() {
    if (AudioDevice* out = withVoice()) out->pause(voice_);
}

void AudioSource::unPause() {
    if (AudioDevice* out = withVoice()) out->resume(voice_);
}

bool AudioSource::isPlaying() const {
    const AudioDevice* current = device();
    // The device comparison matters because ids are plain slot numbers: a new device could have
    // its own voice under the same number.
    return current != nullptr && current == voiceDevice_ && !voice_.isNull() && current->isPlaying(voice_);
}

double AudioSource::clipLength() const {
    AudioDevice* current = device();
    if (current == nullptr || clip.empty()) return 0;
    const Result<ClipId> opened = current->openClip(clip.name(), kind());
    return opened ? current->clipLength(opened.value()) : 0;
}

}  // namespace ck
