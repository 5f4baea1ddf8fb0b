#include "game/progress/pack_progress.hpp"

#include "engine/prefs/prefs_store.hpp"
#include "engine/runtime/engine.hpp"
#include "game/progress/game_data.hpp"

namespace ck {

void usePackProgress(GameData& data, const LevelPack& pack) {
    data.stageCount = static_cast<std::int32_t>(pack.levels.size());
    data.stageSetName = pack.name;
    // Once per run, from the main stages' names.
    if (data.lockStage.starts_with(pack.keyPrefix)) return;
    data.lockStage = pack.keyPrefix + data.lockStage;
    data.starInStage = pack.keyPrefix + data.starInStage;
    data.bestMoveInStage = pack.keyPrefix + data.bestMoveInStage;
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
