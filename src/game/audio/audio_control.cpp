/*
 * Plays music and sound effects through scene-supplied sources, subject to the mute flag and
 * switches kept in GameData. Awake claims the shared Instance, and Start gathers the sources the
 * effect and reward calls use. SetAudioBG keeps the music going by itself: it plays the current
 * track, picks the next index, and a tween on this object calls it again when the track is over.
 * Pause, resume and restart must therefore act on both the source and that tween.
 */
#include "game/audio/audio_control.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/runtime/engine.hpp"
#include "game/progress/game_data.hpp"

namespace ck {

namespace {

constexpr float kMusicVolume = 0.7f;

}  // namespace

void AudioControl::Awake() {
    World& world = object().world();
    if (liveInstance(Instance) != nullptr && Instance != this) {
        // The copy leaves without touching Instance, and the check in OnDestroy keeps its
        // destruction from clearing the first one's claim.
        world.destroy(objectId());
        return;
    }
    Instance = this;
    world.dontDestroyOnLoad(objectId());
}

void AudioControl::Start() {
    engine().log().info("audio");
    audioEffect = object().getComponent<AudioSource>();
    audioReward.clear();
    if (const AudioSource* gift = audioGift.get()) {
        for (const auto& component : gift->object().components()) {
            // Component order matters: index 0 is the collect sound and index 1 the spin sound.
            if (auto* source = dynamic_cast<AudioSource*>(component.get())) audioReward.emplace_back(source);
        }
    }
}

void AudioControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool AudioControl::switchOn(const std::string& key, bool exactlyOne) const {
    // Without the saved-data service there are no switches: a missing switch reads 0, silence.
    const GameData* data = liveInstance(GameData::Instance);
    if (data == nullptr) return false;
    const std::int32_t value = data->get(key);
    // A stored 2 therefore reads as on for music but off for sound.
    return exactlyOne ? value == 1 : value != 0;
}

void AudioControl::SetAudioBG() {
    const GameData* data = liveInstance(GameData::Instance);
    if (muted || data == nullptr || !switchOn(data->music, false)) return;
    AudioSource* source = audioBG.get();
    if (source == nullptr || clipBG.empty()) return;
    // Ends the previous track's timer; left running, it would cut this track short when it
    // completed. The returns above come first, so a refused call leaves the current music and
    // timer alone.
    engine().tweens().kill(objectId());
    // A shorter track list than the rotation expects must not index past its end.
    if (a < 0 || static_cast<std::size_t>(a) >= clipBG.size()) a = 0;
    source->clip = AudioClip(clipBG[static_cast<std::size_t>(a)]);
    source->setVolume(kMusicVolume);
    source->loop = false;
    source->play();
    // A track of unknown length (its file is missing) gets no timer: one that ended at once would
    // restart the music every frame.
    if (const double length = source->clipLength(); length > 0) {
        engine().tweens().moveX(objectId(), 0, static_cast<float>(length)).onComplete([this] {
            SetAudioBG();
        });
    }
    const auto tracks = std::min<std::int32_t>(kRotationTracks, static_cast<std::int32_t>(clipBG.size()));
    // With a single track there is no other index to draw, so it simply repeats.
    if (tracks < 2) {
        a = 0;
        return;
    }
    // Drawn now rather than at the track's end, so a restart by hand also changes track. With
    // three tracks and a at 1, the next is 0 or 2.
    std::int32_t next = a;
    while (next == a) next = engine().random().range(0, tracks);
    a = next;
}

void AudioControl::PauseAudioBG() {
    // A timer left running would reach its end before the paused track does.
    engine().tweens().pause(objectId());
    if (AudioSource* source = audioBG.get()) source->pause();
}

void AudioControl::PlayAudioBG() {
    engine().tweens().play(objectId());
    if (AudioSource* source = audioBG.get()) source->unPause();
}

// Each source holds one clip, so a new sound replaces whatever the same source was given before.
void AudioControl::playOn(AudioSource* source, const std::string& clip, float volume, bool loop) {
    const GameData* data = liveInstance(GameData::Instance);
    if (muted || source == nullptr || data == nullptr || !switchOn(data->sound, true)) return;
    source->clip = AudioClip(clip);
    source->setVolume(volume);
    source->loop = loop;
    source->play();
}

void AudioControl::SetAudioEffect(const std::string& clip, float volume, bool loop) {
    playOn(audioEffect.get(), clip, volume, loop);
}

void AudioControl::SetAudioClick(float volume, bool loop) {
    playOn(audioClick.get(), click, volume, loop);
}

void AudioControl::SetAudioGift(const std::string& clip, float volume, bool loop) {
    playOn(audioGift.get(), clip, volume, loop);
}

// Ignores the switches, so a looping effect can still be stopped after sound is turned off.
void AudioControl::DisableAudioEffect() {
    if (AudioSource* source = audioEffect.get()) source->stop();
}

void AudioControl::SetaudioSpin() {
    if (muted || audioReward.size() < 2) return;
    if (AudioSource* source = audioReward[1].get()) source->play();
}

void AudioControl::SetAuioCollect() {
    if (muted || audioReward.empty()) return;
    if (AudioSource* source = audioReward[0].get()) source->play();
}

void AudioControl::ToggleMusic() {
    GameData* data = liveInstance(GameData::Instance);
    if (data == nullptr) return;
    if (data->get(data->music) != 0) {
        data->set(data->music, 0);
        PauseAudioBG();
        return;
    }
    // Saved first because SetAudioBG reads this switch and would refuse to start while it is 0.
    data->set(data->music, 1);
    const AudioSource* source = audioBG.get();
    if (source != nullptr && !source->clip.empty()) {
        PlayAudioBG();
        engine().log().info("unpause");
    } else {
        SetAudioBG();
        engine().log().info("reset");
    }
}

void AudioControl::ToggleSound() {
    GameData* data = liveInstance(GameData::Instance);
    if (data == nullptr) return;
    // Writes exactly 1 for on, the value playOn requires; sounds already playing are not cut.
    data->set(data->sound, data->get(data->sound) == 0 ? 1 : 0);
}

}  // namespace ck
