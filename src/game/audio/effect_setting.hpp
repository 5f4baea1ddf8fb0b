// The settings fold-out of the title scene: the settings button unfolds a small panel with the
// music and sound switches.
//
// States: closed (isOn false, fill 0, icon upright, switches hidden) -> Effect() -> opening
// (0.5 s: the background fills in while the icon turns half a turn; presses ignored) -> open
// (fill 1, switches shown, isClick true) -> Effect() -> closing (switches hidden at once, 0.5 s;
// presses ignored) -> closed. EffectOff() closes it from any state; a caller other than Effect()
// then sets isOn = false itself. A new fold or unfold replaces one still running, so a close
// never ends with the switches of an interrupted open showing.
//
// The background shows which switches are on: spriteBg[music + 2 x sound], refreshed by SetUp()
// at every open and close (not by the switches themselves); saved values other than 0 and 1
// leave the pictures as they are.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ck {

class EffectSetting : public ComponentOf<EffectSetting> {
public:
    static inline EffectSetting* Instance = nullptr;

    bool isOn = false;
    bool isClick = true;
    ObjectId BgEffect;                      // the fold-out background (an Image whose fill amount animates)
    ObjectId InBtSetting;                   // the settings button's icon
    ObjectId btAudio;                       // the group holding the two switches
    std::array<std::string, 4> spriteBg{};  // by music + 2 x sound
    std::array<std::string, 2> musicSprite{"switch_off", "switch_on"};
    std::array<std::string, 2> soundSprite{"switch_off", "switch_on"};
    ObjectId musicBt, soudBt;

    static constexpr float kFoldSeconds = 0.5f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Effect();
    void EffectOn();
    void EffectOff();
    void SetUp();
    void BtMusic();
    void BtSound();

    // The spriteBg index for saved switch values, or -1 when either is not 0 or 1.
    [[nodiscard]] static int backgroundIndex(int music, int sound) noexcept;

private:
    void fold(float fill, float iconDegrees, void (*then)(EffectSetting&));
};

}  // namespace ck
