/*
 * Runs the two reward offers of one panel, where each request leads to a callback that shows a
 * reward or to one that reopens the offer. The flags check and x3 block repeated requests, and the
 * active state of the reward panels decides whether gold can be taken. Both ways of taking gold
 * end in take, which resets the flags for the next round.
 */
#include "game/rewards/free_gem_control.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/runtime/engine.hpp"
#include "game/audio/audio_control.hpp"
#include "game/progress/game_data.hpp"
#include "game/rewards/reward_sound.hpp"
#include "game/rewards/rewarded_video.hpp"
#include "game/rewards/saved_gold.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

GameData* gameData() {
    return liveInstance(GameData::Instance);
}

}  // namespace

void FreeGemControl::Awake() {
    Instance = this;
}

void FreeGemControl::Start() {
    audio1 = object().getComponent<AudioSource>();
}

void FreeGemControl::OnDestroy() {
    // A newer instance may have replaced this one, and its pointer must survive this object's end.
    if (Instance == this) Instance = nullptr;
}

void FreeGemControl::OnClick() {
    if (!check) return;
    // Cleared before the request, so that a failure reported from inside the call can set it again
    // without being overwritten.
    check = false;
    requestRewardedVideo(*this, &FreeGemControl::CallBack, &FreeGemControl::videoFailed);
}

void FreeGemControl::CallBack() {
    if (GameData* data = gameData()) data->backAndroid = GameData::BackAndroid::TitleGet;
    scene::setNumber(*this, textgold, coin);
    scene::setActive(*this, PopUp, true);
    scene::setActive(*this, effectStar, true);
    playRewardSound(audio1.get());
}

void FreeGemControl::X3Video() {
    if (!x3) return;
    x3 = false;
    requestRewardedVideo(*this, &FreeGemControl::CallBackX3, &FreeGemControl::x3VideoFailed);
}

void FreeGemControl::CallBackX3() {
    if (GameData* data = gameData()) data->backAndroid = GameData::BackAndroid::TitleGetx3;
    // Widened to 64 bits before multiplying, so a large coin cannot overflow; the default 50 shows
    // 150.
    scene::setNumber(*this, textgoldX3, std::int64_t{coin} * 3);
    // With PopUp hidden, a press that reaches Get returns early from take.
    scene::setActive(*this, PopUp, false);
    scene::setActive(*this, PopUpX3, true);
    scene::setActive(*this, effectStar, true);
    playRewardSound(audio1.get());
}

void FreeGemControl::videoFailed() {
    check = true;
}

void FreeGemControl::x3VideoFailed() {
    x3 = true;
}

void FreeGemControl::Get() {
    take(1, PopUp);
}

void FreeGemControl::GetX3() {
    take(3, PopUpX3);
}

void FreeGemControl::take(std::int32_t times, ObjectId panel) {
    // Only a reward that is showing can be taken: a second press (a button and the Back key in
    // one frame) must not pay twice.
    if (!scene::isActive(*this, panel)) return;
    scene::setActive(*this, panel, false);
    scene::setActive(*this, effectStar, false);
    if (GameData* data = gameData()) {
        data->backAndroid = GameData::BackAndroid::Nothing;
        // The label values come from the total addSavedGold returns, not from the amount added
        // here.
        const std::int32_t gold = addSavedGold(*data, std::int64_t{coin} * times);
        const World& world = object().world();
        scene::setNumber(*this, world.find("CoinOutShop"), gold);
        scene::setNumber(*this, world.find("CoinInShop"), gold);
    }
    // Both offers reopen even when no GameData was there to receive the gold.
    check = true;
    x3 = true;
}

void FreeGemControl::AudioClick() {
    if (AudioControl* audio = liveInstance(AudioControl::Instance)) audio->AudioClick();
}

}  // namespace ck
