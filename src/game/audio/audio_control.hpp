// The audio service: background music rotating among its tracks (never the same one twice in
// a row), the sound effects, and the music and sound switches shared by every switch control.
// One lives for the whole run; a later copy destroys itself in Awake.
//
// Music: SetAudioBG() cuts whatever plays and starts clipBG[a] on audioBG, then starts the track
// timer, a tween of this service's own local X to 0 (the object stays at X 0) over the track's
// length, whose completion starts the next track. Pausing the music pauses that timer with it.
// Effects, clicks and gift sounds play only while the saved `sound` switch is exactly 1; music
// only while `music` is not 0. `muted` silences a whole run (the --mute flag) without touching
// either saved switch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/component_ref.hpp"

namespace ck {

class AudioSource;

class AudioControl : public ComponentOf<AudioControl> {
public:
    static inline AudioControl* Instance = nullptr;

    // Clips by name (files in assets/sounds).
    std::vector<std::string> clipBG{"music1", "music2", "music3"};
    std::string push = "push", exhale = "exhale", boom = "boom", tele = "tele", hint = "hint", win = "win";
    std::string click = "click";
    std::string gift_appear = "gift_appear";
    std::string spin = "spin", item_collect = "item_collect";

    // Sources, set in the scene data. audioGift's object carries further sources (audioReward).
    ComponentRef<AudioSource> audioBG, audioClick, audioGift;
    ComponentRef<AudioSource> audioEffect;  // the source on this service's own object, taken at start
    std::vector<ComponentRef<AudioSource>> audioReward;  // every source on audioGift's object, taken at start
    std::int32_t a = 0;                                  // track index the next music start plays

    // Run-time only: nothing sounds while set; the saved switches are left as they are.
    bool muted = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // After the saved-data service, before the scene controllers that start the music.
    [[nodiscard]] int executionOrder() const override { return -50; }

    void SetAudioBG();
    void PauseAudioBG();
    void PlayAudioBG();
    void SetAudioEffect(const std::string& clip, float volume, bool loop);
    void SetAudioClick(float volume, bool loop);
    void AudioClick() { SetAudioClick(1, false); }
    void SetAudioGift(const std::string& clip, float volume, bool loop);
    void DisableAudioEffect();
    void SetaudioSpin();
    void SetAuioCollect();

    // The shared switch algorithms; the calling control then shows its picture.
    void ToggleMusic();
    void ToggleSound();

    // Tracks the rotation draws from: the first three.
    static constexpr std::int32_t kRotationTracks = 3;

private:
    [[nodiscard]] bool switchOn(const std::string& key, bool exactlyOne) const;
    void playOn(AudioSource* source, const std::string& clip, float volume, bool loop);
};

}  // namespace ck
