#include "game/progress/pack_progress.hpp"

#include "engine/prefs/prefs_store.hpp"
#include "engine/runtime/engine.hpp"
#include "game/progress/game_data.hpp"

namespace ck {

void usePackProgress(GameData& data, const LevelPack& pack) {
    data.stageCount = static_cast<std::int32_t>(pack.levels.size());
    data.stageSetName = pack.name;
    if (data.packKeyPrefix == pack.keyPrefix) return;
    // From the main stages' names, whichever pack played before.
    const std::size_t old = data.packKeyPrefix.size();
    for (std::string* key :
         {&data.lockStage, &data.starInStage, &data.bestMoveInStage, &data.bestPushInStage, &data.bestRunInStage})
        *key = pack.keyPrefix + key->substr(old);
    data.packKeyPrefix = pack.keyPrefix;
    // The pack's first run: its stages start as the main stages do on a first launch.
    if (!data.engine().prefs().hasKey(data.lockStage)) {
        data.set(data.lockStage, 0);
        for (std::size_t i = 0; i < pack.levels.size(); ++i) {
            data.set(GameData::stageKey(data.starInStage, static_cast<std::int32_t>(i)), 1);
            data.set(GameData::stageKey(data.bestMoveInStage, static_cast<std::int32_t>(i)), 0);
        }
    }
}

}  // namespace ck
