// The free-gold panel: gold for a rewarded video, and three times as much for a second one.
//
// States: idle (check and x3 true) -> OnClick asks for a video (check false) -> it pays out:
// the reward panel PopUp shows (Back key state TitleGet) -> Get takes `coin`, back to idle; or
// X3Video asks for a second video (x3 false) -> it pays out: the triple panel PopUpX3 shows
// (TitleGetx3) -> GetX3 takes 3 x `coin`, back to idle.
// A video that pays nothing sets its flag again, so the button that asked works again.
// Taking gold also writes the new amount into the scene's gold labels ("CoinOutShop",
// "CoinInShop") at once, so the amount on screen is never stale.
// The panels' sound is this component's own AudioSource; it obeys the sound switch.
#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/component_ref.hpp"
#include "engine/core/handle.hpp"

namespace ck {

class AudioSource;

class FreeGemControl : public ComponentOf<FreeGemControl> {
public:
    static inline FreeGemControl* Instance = nullptr;

    std::int32_t coin = 50;
    ObjectId PopUp, textgold;
    ObjectId PopUpX3, textgoldX3;
    ObjectId effectStar;
    ComponentRef<AudioSource> audio1;  // taken from this component's object when it starts
    bool check = true;
    bool x3 = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnClick();
    void X3Video();
    void Get();
    void GetX3();
    void AudioClick();
    // Rewarded-video answers.
    void CallBack();
    void CallBackX3();
    void videoFailed();
    void x3VideoFailed();

private:
    void take(std::int32_t times, ObjectId panel);
};

}  // namespace ck
