#include "game/progress/game_data.hpp"

#include "engine/core/component_ref.hpp"
#include "engine/prefs/prefs_store.hpp"
#include "engine/runtime/engine.hpp"
#include "game/progress/display_settings.hpp"

namespace ck {

PrefsStore& GameData::store() const {
    return engine().prefs();
}

std::int32_t GameData::get(const std::string& key) const {
    return store().getInt(key);
}
void GameData::set(const std::string& key, std::int32_t value) {
    store().setInt(key, value);
}

std::string GameData::stageKey(const std::string& prefix, std::int32_t stageIndex) {
    return prefix + std::to_string(stageIndex);
}

void GameData::Awake() {
    if (liveInstance(Instance) != nullptr) {
        object().world().destroy(objectId());
        return;
    }
    IsGameStartedForTheFirstTime();
    Instance = this;
    World& world = object().world();
    world.dontDestroyOnLoad(objectId());
    // The piece templates belong to this service: they must outlive the scene that made them.
    for (ObjectId t : {character, box, wall, inviwall, point, caro[0], caro[1], gift, textNotGold}) {
        if (world.get(t) != nullptr) world.dontDestroyOnLoad(t);
    }
}

void GameData::Start() {
    set(title, 1);
    timeGift = engine().time().time;
    applyDisplaySettings(*this, engine());
}

void GameData::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameData::IsGameStartedForTheFirstTime() {
    // Switches added after the first release: players from before them get them on, and a value
    // a player chose is never rewritten.
    for (const std::string* key : {&tapWalk, &deadlockMark, &deadlockCheck}) {
        if (!store().hasKey(*key)) set(*key, 1);
    }
    followSystemMotionWish();
    // Nothing is rewritten on later launches, so no saved value is ever reset.
    if (store().hasKey(kFirstRunMarker)) return;
    set(lockStage, 0);
    SetFristStarStage();
    set(kFirstRunMarker, 0);
    set(numberBoom, 3);
    set(numberTele, 3);
    set(numberHint, 1);
    set(sound, 1);
    set(music, 1);
    set(isRate, 0);
    set(gold, 100);
}

void GameData::followSystemMotionWish() {
    // The system's wish for less animation counts until the player chooses on the switch. The wish
    // is asked first: this runs every frame, and it is false on most desktops.
    if (engine().platform().prefersReducedMotion && !store().hasKey(reducedMotion)) set(reducedMotion, 1);
}

void GameData::SetFristStarStage() {
    for (std::int32_t i = 0; i < kStageCount; ++i) {
        set(stageKey(starInStage, i), 1);
        set(stageKey(bestMoveInStage, i), 0);
    }
}

}  // namespace ck
