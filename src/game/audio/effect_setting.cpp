/*
 * Runs a fold-out panel holding two on/off switches. A press enters through Effect(), which uses
 * up isClick, flips isOn and picks EffectOn() or EffectOff(). Both redraw the pictures from the
 * saved values with SetUp(), then pass the animation to fold(), whose end callback sets isClick
 * again so that the next press counts. The two switch handlers tell AudioControl first and then
 * draw what GameData holds.
 */
#include "game/audio/effect_setting.hpp"

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/image.hpp"
#include "game/audio/audio_control.hpp"
#include "game/progress/game_data.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

constexpr float kHalfTurnDegrees = -180.0f;

bool isSwitchValue(int value) {
    return value == 0 || value == 1;
}

void showSwitch(const Component& self, ObjectId button, const std::array<std::string, 2>& sprites,
                int saved) {
    // The saved value becomes an array index, so it is checked before the cast; a -1 would
    // otherwise turn into a huge unsigned index.
    if (isSwitchValue(saved)) scene::setSprite(self, button, sprites[static_cast<std::size_t>(saved)]);
}

}  // namespace

int EffectSetting::backgroundIndex(int music, int sound) noexcept {
    if (!isSwitchValue(music) || !isSwitchValue(sound)) return -1;
    // Music 1 with sound 0 gives 1, music 0 with sound 1 gives 2, and both on give 3, the last of
    // the four pictures.
    return music + 2 * sound;
}

void EffectSetting::Awake() {
    Instance = this;
}

void EffectSetting::Start() {
    scene::setActive(*this, btAudio, false);
    if (Object* bg = scene::get(*this, BgEffect)) {
        if (auto* image = bg->getComponent<Image>()) image->fillAmount = 0;
    }
}

void EffectSetting::OnDestroy() {
    // A newer component may have registered itself before this one is destroyed; its registration
    // must survive.
    if (Instance == this) Instance = nullptr;
}

void EffectSetting::SetUp() {
    const GameData* data = liveInstance(GameData::Instance);
    if (data == nullptr) return;
    const int music = data->get(data->music);
    const int sound = data->get(data->sound);
    showSwitch(*this, musicBt, musicSprite, music);
    showSwitch(*this, soudBt, soundSprite, sound);
    if (const int index = backgroundIndex(music, sound); index >= 0)
        scene::setSprite(*this, BgEffect, spriteBg[static_cast<std::size_t>(index)]);
}

void EffectSetting::EffectOn() {
    SetUp();
    fold(1, kHalfTurnDegrees, [](EffectSetting& live) {
        scene::setActive(live, live.btAudio, true);
        live.isClick = true;
    });
}

void EffectSetting::EffectOff() {
    SetUp();
    scene::setActive(*this, btAudio, false);
    fold(0, 0, [](EffectSetting& live) { live.isClick = true; });
}

void EffectSetting::fold(float fill, float iconDegrees, void (*then)(EffectSetting&)) {
    TweenManager& tweens = engine().tweens();
    // A new fold replaces one still running, whose end must not show or hide anything now.
    tweens.kill(BgEffect);
    tweens.kill(InBtSetting);
    tweens.kill(objectId());
    tweens.fillAmount(BgEffect, fill, kFoldSeconds);
    tweens.rotate(InBtSetting, iconDegrees, kFoldSeconds);
    // The end is timed on this component's own object, so a fold-out drawn without a background
    // picture still ends and the button still comes back.
    tweens.wait(objectId(), kFoldSeconds).onComplete([self = ComponentRef<EffectSetting>(this), then] {
        if (EffectSetting* live = self.get()) then(*live);
    });
}

void EffectSetting::Effect() {
    if (!isClick) return;
    // Cleared before the fold starts; only the callback given to fold() sets it again, so presses
    // in between return above.
    isClick = false;
    const bool wasOpen = isOn;
    isOn = !isOn;
    if (wasOpen) {
        EffectOff();
    } else {
        EffectOn();
    }
}

void EffectSetting::BtMusic() {
    // The toggle comes before the read below, so the picture follows the value held after the
    // press.
    if (AudioControl* audio = liveInstance(AudioControl::Instance)) audio->ToggleMusic();
    if (const GameData* data = liveInstance(GameData::Instance))
        showSwitch(*this, musicBt, musicSprite, data->get(data->music));
}

void EffectSetting::BtSound() {
    if (AudioControl* audio = liveInstance(AudioControl::Instance)) audio->ToggleSound();
    if (const GameData* data = liveInstance(GameData::Instance))
        showSwitch(*this, soudBt, soundSprite, data->get(data->sound));
}

}  // namespace ck
