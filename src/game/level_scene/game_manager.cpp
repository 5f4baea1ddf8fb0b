// The level scene controller's start: the board build and everything the scene sets up around it.
#include "game/level_scene/game_manager.hpp"

#include <algorithm>
#include <string>

#include "engine/runtime/engine.hpp"
#include "game/audio/audio_control.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/platform/android_agent.hpp"
#include "game/progress/game_data.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

// A switch's saved value picks its picture; anything but 0 counts as on.
std::size_t switchIndex(std::int32_t saved) {
    return saved != 0 ? 1 : 0;
}

// The message on the load-error screen: the reason on lines of its own, broken between words,
// so a long parser message stays readable instead of shrinking to fit one line.
std::string displayLines(const std::string& message) {
    constexpr std::size_t kLineLength = 38;
    const std::size_t colon = message.find(": ");
    std::string shown = colon == std::string::npos ? std::string{} : message.substr(0, colon + 1) + "\n";
    std::size_t lineStart = shown.size();
    std::size_t at = colon == std::string::npos ? 0 : colon + 2;
    while (at < message.size()) {
        std::size_t end = message.find(' ', at);
        if (end == std::string::npos) end = message.size();
        const std::string word = message.substr(at, end - at);
        if (shown.size() > lineStart && shown.size() - lineStart + word.size() + 1 > kLineLength) {
            shown += '\n';
            lineStart = shown.size();
        } else if (shown.size() > lineStart) {
            shown += ' ';
        }
        shown += word;
        at = end + 1;
    }
    return shown;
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
        scene::setText(*this, textLoadError, displayLines(why));
        scene::setActive(*this, panelLoadError, true);
        if (data != nullptr) showStageAndItems(*data);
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
