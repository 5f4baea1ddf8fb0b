// The level flow around the puzzle: pop-up panels, the end-of-stage sequence, pause, replay,
// next stage and exit, the music and sound switches and the click sound.
#include <filesystem>
#include <system_error>

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "game/audio/audio_control.hpp"
#include "game/level/level_path.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/platform/android_agent.hpp"
#include "game/platform/load_scene.hpp"
#include "game/progress/game_data.hpp"
#include "game/scene_access.hpp"
#include "game/scene_index.hpp"

namespace ck {

namespace {

constexpr float kPopTime = 0.5f;
constexpr float kEndWait = 1.5f;
constexpr float kStarGap = 0.5f;
constexpr Vec3 kClosedWindow{1, 0, 1};

GameData* gameData() {
    return liveInstance(GameData::Instance);
}
GameControl* board() {
    return liveInstance(GameControl::Instance);
}
AudioControl* audio() {
    return liveInstance(AudioControl::Instance);
}
AndroidAgent* agent() {
    return liveInstance(AndroidAgent::instance);
}

// A switch picture for a saved value: anything but 0 counts as on, so a value that is not 0 or 1
// (an edited save) cannot index past the two pictures.
const std::string& switchPicture(const std::array<std::string, 2>& sprites, std::int32_t saved) {
    return sprites[saved != 0 ? 1 : 0];
}

}  // namespace

void GameManager::PopUpPanel(ObjectId t) {
    scene::setInteractable(*this, t, false);
    scene::setActive(*this, t, true);
    const ObjectId window = scene::child(*this, t, 0);
    if (!window) return;
    engine()
        .tweens()
        .scaleY(window, 1, kPopTime)
        .onComplete([self = ComponentRef<GameManager>(this), t, window] {
            GameManager* m = self.get();
            if (m == nullptr) return;
            if (GameData* data = gameData()) data->isBack = false;
            scene::setInteractable(*m, t, true);
            scene::setActive(*m, scene::child(*m, window, 0), true);
        });
}

void GameManager::PopUpPanelV2(ObjectId t) {
    scene::setActive(*this, t, true);
}

void GameManager::ClosePopUP(ObjectId t) {
    scene::setActive(*this, t, false);
    const ObjectId window = scene::child(*this, t, 0);
    // A pop still under way would otherwise finish on the closed panel and leave it open-sized.
    engine().tweens().kill(window);
    scene::setLocalScale(*this, window, kClosedWindow);
    scene::setActive(*this, scene::child(*this, window, 0), false);
}

void GameManager::PopUpPanel(EndPanel g) {
    if (GameControl* control = board()) scene::setActive(*this, control->panelHint, true);
    const std::uint32_t sequence = ++endSequence_;
    scene::wait(*this, kEndWait, [self = ComponentRef<GameManager>(this), g, sequence] {
        GameManager* m = self.get();
        if (m != nullptr && m->endSequence_ == sequence) m->EndgameAds(g.panel);
    });
}

void GameManager::EndgameAds(ObjectId g) {
    if (AudioControl* service = audio()) service->SetAudioEffect(service->win, 1, false);
    scene::setActive(*this, g, true);
    const ObjectId window = scene::child(*this, g, 0);
    if (!window) return;
    const std::uint32_t sequence = endSequence_;
    auto opened = [self = ComponentRef<GameManager>(this), window, sequence] {
        GameManager* m = self.get();
        if (m == nullptr || m->endSequence_ != sequence) return;
        if (AndroidAgent* ads = agent()) ads->showInterstitial();
        scene::setActive(*m, scene::child(*m, window, 0), true);
        GameControl* control = board();
        if (control == nullptr) return;
        control->SetUndoScaleStar(m->starEndGame[0]);
        const std::int32_t stars = control->numberStar;
        if (stars <= 1) return;
        // Each reveal checks the sequence again: a replay may come between two stars.
        auto reveal = [self, sequence](std::size_t i) {
            GameManager* again = self.get();
            GameControl* still = board();
            if (again == nullptr || still == nullptr || again->endSequence_ != sequence) return false;
            still->SetUndoScaleStar(again->starEndGame[i]);
            return true;
        };
        scene::wait(*m, kStarGap, [self, reveal, stars] {
            if (!reveal(1) || stars != 3) return;
            if (GameManager* again = self.get()) scene::wait(*again, kStarGap, [reveal] { reveal(2); });
        });
    };
    engine().tweens().scaleY(window, 1, kPopTime).onComplete(std::move(opened));
}

void GameManager::PauseGame() {
    if (AndroidAgent* ads = agent()) ads->showInterstitial();
    PauseGameAds();
}

void GameManager::PauseGameAds() {
    if (GameData* data = gameData()) data->backAndroid = GameData::BackAndroid::PlayGamePause;
    if (GameControl* control = board()) control->setPaused(true);
    PopUpPanel(panelPause);
}

void GameManager::Countinue() {
    if (GameData* data = gameData()) data->backAndroid = GameData::BackAndroid::Nothing;
    if (GameControl* control = board()) control->setPaused(false);
    const ObjectId window = scene::child(*this, panelPause, 0);
    engine().tweens().kill(window);
    scene::setLocalScale(*this, window, kClosedWindow);
    scene::setActive(*this, panelPause, false);
    // Unlike ClosePopUP the buttons stay showing, so they are there while the next pop grows.
    scene::setActive(*this, scene::child(*this, window, 0), true);
}

void GameManager::RestartGame() {
    // A completion's sequence may still be waiting, popping or revealing: it must not reopen the
    // end panel or grow a star on the board the player has just reset.
    ++endSequence_;
    const ObjectId endWindow = scene::child(*this, panelEndGame, 0);
    const ObjectId pauseWindow = scene::child(*this, panelPause, 0);
    TweenManager& tweens = engine().tweens();
    tweens.kill(endWindow);
    tweens.kill(pauseWindow);
    for (ObjectId endStar : starEndGame) tweens.kill(endStar);

    scene::setActive(*this, panelPause, false);
    scene::setActive(*this, panelEndGame, false);
    scene::setLocalScale(*this, endWindow, kClosedWindow);
    scene::setActive(*this, scene::child(*this, endWindow, 0), false);
    for (ObjectId endStar : starEndGame) scene::setLocalScale(*this, endStar, {0, 0, 0});
    scene::setActive(*this, panelPause, false);
    scene::setLocalScale(*this, pauseWindow, kClosedWindow);
    scene::setActive(*this, scene::child(*this, pauseWindow, 0), false);
    // The replay closes the pause panel: what the pause held is let go, and the reset then stops
    // whatever of it belongs to the board before.
    if (GameControl* control = board()) {
        control->setPaused(false);
        control->ResetInStage();
    }
}

void GameManager::NextGame() {
    if (AndroidAgent* ads = agent()) ads->hideBanner();
    if (GameData* data = gameData()) data->bg = false;
    NextGamee();
}

bool GameManager::hasNextStage() const {
    const GameData* data = gameData();
    if (data == nullptr) return false;
    const std::int64_t next = static_cast<std::int64_t>(data->numberStage) + 1;
    if (next < 0 || next >= data->stageCount) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(
        engine().textAssets().locate(levelResourceName(static_cast<std::int32_t>(next))), error);
}

void GameManager::NextGamee() {
    GameData* data = gameData();
    // After the last stage there is no level file to build: the stage grid is where to go on.
    if (!hasNextStage()) {
        if (data != nullptr) data->bg = true;
        ExitGamee();
        return;
    }
    data->numberStage += 1;
    if (LoadScene* loader = liveInstance(LoadScene::Instance)) loader->LoadAsynScene(*this, scenes::kLevel);
    data->giftTrans = engine().world().find("GiftTrans");
}

void GameManager::ExitGame() {
    if (AndroidAgent* ads = agent()) ads->hideBanner();
    if (GameData* data = gameData()) data->bg = true;
    ExitGamee();
}

void GameManager::ExitGamee() {
    if (LoadScene* loader = liveInstance(LoadScene::Instance)) loader->LoadAsynScene(*this, scenes::kTitle);
}

void GameManager::BtMusic() {
    if (AudioControl* service = audio()) service->ToggleMusic();
    if (const GameData* data = gameData())
        scene::setSprite(*this, music, switchPicture(musicSprite, data->get(data->music)));
}

void GameManager::BtSound() {
    if (AudioControl* service = audio()) service->ToggleSound();
    if (const GameData* data = gameData())
        scene::setSprite(*this, sound, switchPicture(soundSprite, data->get(data->sound)));
}

void GameManager::AudioClick() {
    if (AudioControl* service = audio()) service->AudioClick();
}

}  // namespace ck
