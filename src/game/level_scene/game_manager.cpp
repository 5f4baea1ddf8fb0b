// The level scene controller's start: the board build and everything the scene sets up around it.
#include "game/level_scene/game_manager.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "game/audio/audio_control.hpp"
#include "game/platform/android_agent.hpp"
#include "game/progress/game_data.hpp"
#include "game/puzzle/game_control.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

// A switch's saved value picks its picture; anything but 0 counts as on.
std::size_t switchIndex(std::int32_t saved) {
    return saved != 0 ? 1 : 0;
}

}  // namespace

void GameManager::Awake() {
    Instance = this;
}

void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::Start() {
    GameData* data = liveInstance(GameData::Instance);
    GameControl* control = liveInstance(GameControl::Instance);
    // The board controller has started first and loaded the stage, or said why it could not.
    const bool loaded =
        data != nullptr && data->stageOpen && control != nullptr && control->loadError.empty();
    if (loaded) {
        Stagedddd();
        control->AddListObject();
    } else {
        std::string why =
            control != nullptr && !control->loadError.empty()
                ? control->loadError
                : "The stage could not be loaded: the level scene is missing its board controller";
        scene::setText(*this, textLoadError, std::move(why));
        scene::setActive(*this, panelLoadError, true);
    }
    if (data == nullptr) return;

    data->set(data->title, 0);
    data->checkGift = false;
    scene::setSprite(*this, music, musicSprite[switchIndex(data->get(data->music))]);
    scene::setSprite(*this, sound, soundSprite[switchIndex(data->get(data->sound))]);
    SetBtItemInShop();
    ButonInShop(false);
    ClosePopUP(PanelShop);
    scene::setNumber(*this, textCoinInShop, data->get(data->gold));
    data->giftTrans = engine().world().find("GiftTrans");
    if (data->bg) {
        data->bg = false;
        if (AudioControl* audio = liveInstance(AudioControl::Instance)) audio->SetAudioBG();
    }
    if (AndroidAgent* agent = liveInstance(AndroidAgent::instance)) agent->showBanner();
}

}  // namespace ck
