// The audio service: background music rotating among its tracks (never the same one twice in
// a row), the sound effects, and the music and sound switches shared by every switch control.
// One lives for the whole run; a later copy destroys itself in Awake.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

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

    // Sources, set in the scene data (objects carrying AudioSource components).
    ObjectId audioBG, audioClick, audioGift;
    ObjectId audioEffect;               // this service's own object, taken at start
    std::vector<AudioSource*> audioReward;  // every source on audioGift's object, taken at start
    std::int32_t a = 0;                 // track index the next music start plays

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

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
};

}  // namespace ck
