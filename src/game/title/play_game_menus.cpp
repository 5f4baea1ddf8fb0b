// The title scene's menus: the pop-up and close pair of its panels, the settings panel with the
// music and sound switches, the rate button, the home button, the quit panel and the click sound.
#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "game/audio/audio_control.hpp"
#include "game/audio/effect_setting.hpp"
#include "game/progress/game_data.hpp"
#include "game/scene_access.hpp"
#include "game/title/play_game.hpp"

namespace ck {

namespace {

constexpr float kPopSeconds = 0.5f;
// Flat but full width, so a pop only has to grow the window's height.
constexpr Vec3 kClosedWindow{1, 0, 1};

GameData* gameData() {
    return liveInstance(GameData::Instance);
}
AudioControl* audio() {
    return liveInstance(AudioControl::Instance);
}

}  // namespace

void PlayGame::showSwitches() {
    const GameData* data = gameData();
    if (data == nullptr) return;
    // The two tests differ on purpose of range: a saved 2 shows music as on but sound as off, and
    // neither can give an index other than 0 or 1.
    scene::setSprite(*this, music, musicSprite[data->get(data->music) != 0 ? 1 : 0]);
    scene::setSprite(*this, sound, soundSprite[data->get(data->sound) == 1 ? 1 : 0]);
}

void PlayGame::closeFoldOut() {
    if (EffectSetting* fold = liveInstance(EffectSetting::Instance); fold != nullptr && fold->isOn) {
        fold->EffectOff();
        fold->isOn = false;
    }
}

// Expects the panel's child 0 to be the window and the window's child 0 its contents. The panel
// shows at once but takes no presses until the window has grown to full height, when the contents
// appear.
void PlayGame::PopUpPanel(ObjectId t) {
    scene::setInteractable(*this, t, false);
    scene::setActive(*this, t, true);
    const ObjectId window = scene::child(*this, t, 0);
    // With no window there is no tween, so nothing would later make the panel interactable again.
    if (!window) {
        scene::setInteractable(*this, t, true);
        return;
    }
    engine()
        .tweens()
        .scaleY(window, 1, kPopSeconds)
        .onComplete([self = ComponentRef<PlayGame>(this), t, window] {
            // The tween ends half a second later, when the controller may be gone; the reference
            // then yields null and the callback touches nothing.
            PlayGame* title = self.get();
            if (title == nullptr) return;
            scene::setInteractable(*title, t, true);
            scene::setActive(*title, scene::child(*title, window, 0), true);
        });
}

// Puts the panel back into the state PopUpPanel starts from: window flat, contents hidden. Without
// that reset the next pop would have no height left to grow.
void PlayGame::ClosePopUP(ObjectId t) {
    scene::setActive(*this, t, false);
    const ObjectId window = scene::child(*this, t, 0);
    // A pop still under way would otherwise finish on the closed panel and leave it open-sized.
    engine().tweens().kill(window);
    scene::setLocalScale(*this, window, kClosedWindow);
    scene::setActive(*this, scene::child(*this, window, 0), false);
    // A pop cut short never reached the callback that ends its press lock, so the lock is lifted
    // here.
    scene::setInteractable(*this, t, true);
}

void PlayGame::SettingGame() {
    GameData* data = gameData();
    if (data == nullptr) return;
    data->backAndroid = GameData::BackAndroid::StartGameSetting;
    showSwitches();
    PopUpPanel(panelSetting);
}

void PlayGame::ClosePanelSetting() {
    if (GameData* data = gameData()) data->backAndroid = GameData::BackAndroid::Nothing;
    ClosePopUP(panelSetting);
}

void PlayGame::BtMusic() {
    // The toggle comes first because showSwitches picks its pictures from the saved values.
    // Without an audio service nothing toggles and the pictures are just drawn again.
    if (AudioControl* service = audio()) service->ToggleMusic();
    showSwitches();
}

void PlayGame::BtSound() {
    if (AudioControl* service = audio()) service->ToggleSound();
    showSwitches();
}

void PlayGame::Rate() {
    closeFoldOut();
    ClosePanelSetting();
    // Has to follow ClosePanelSetting, which sets the Back-key state to Nothing and would wipe
    // TitleRate if it ran later.
    if (GameData* data = gameData()) data->backAndroid = GameData::BackAndroid::TitleRate;
    PopUpPanel(panelRate);
}

void PlayGame::Home() {
    TitleOn();
}

void PlayGame::QuitYes() {
    engine().requestQuit();
}

void PlayGame::QuitNo() {
    if (GameData* data = gameData()) data->backAndroid = GameData::BackAndroid::Nothing;
    scene::setActive(*this, PanelQuit, false);
}

void PlayGame::AudioClick() {
    if (AudioControl* service = audio()) service->SetAudioClick(1, false);
}

}  // namespace ck
