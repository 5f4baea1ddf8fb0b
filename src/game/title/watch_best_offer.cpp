/*
 * Checks whether a stage's saved best run can still be replayed, and drives the title panel that
 * offers it. Offer keeps the stage index in offered_ and fills the panel; Watch reads that index
 * back and passes it to SelectStage; Close resets it. Both ways out of the panel return
 * GameData::backAndroid from WatchBest to Nothing.
 */
#include "game/title/watch_best_offer.hpp"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "game/level/level_path.hpp"
#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"
#include "game/progress/best_run.hpp"
#include "game/progress/game_data.hpp"
#include "game/scene_access.hpp"
#include "game/title/play_game.hpp"

namespace ck {

namespace {

// The saved run of stage `index` as it plays on the stage's level file now; a run that does not
// solve it is dropped here, before the player is offered it.
std::optional<std::vector<PosObject>> savedRun(Engine& engine, const GameData& data, std::int32_t index) {
    auto text = engine.textAssets().read(levelResourceName(index));
    if (!text) return std::nullopt;
    auto record = readMapData(text.value());
    if (!record) return std::nullopt;
    auto stage = buildStage(record.value());
    if (!stage) return std::nullopt;
    return playableBestRun(engine.prefs(), GameData::stageKey(data.bestRunInStage, index), stage.value());
}

}  // namespace

void WatchBestOffer::Offer(std::int32_t stageIndex) {
    GameData* data = liveInstance(GameData::Instance);
    PlayGame* title = liveInstance(PlayGame::Instance);
    // The value of lockStage is an exclusive bound: when it is 3, indices 0 to 2 are offered and 3
    // is refused.
    if (data == nullptr || title == nullptr || stageIndex < 0 || stageIndex >= data->get(data->lockStage)) return;
    offered_ = stageIndex;
    const std::optional<std::vector<PosObject>> run = savedRun(engine(), *data, stageIndex);
    // The label counts from one, so index 4 reads "Stage 5"; the sum is done in 64 bits and can't
    // overflow.
    scene::setText(*this, textStage, "Stage " + std::to_string(static_cast<std::int64_t>(stageIndex) + 1));
    scene::setText(*this, textRun,
                   run ? "Your best run: " + std::to_string(run->size()) + " moves"
                       : std::string("No run of yours saved for this stage yet"));
    // Without a usable run the panel still opens, but with this button disabled.
    scene::setInteractable(*this, watch, run.has_value());
    data->backAndroid = GameData::BackAndroid::WatchBest;
    title->AudioClick();
    title->PopUpPanel(panel);
}

void WatchBestOffer::Watch() {
    GameData* data = liveInstance(GameData::Instance);
    PlayGame* title = liveInstance(PlayGame::Instance);
    // offered_ is -1 before the first offer and after Close, so Watch then does nothing.
    if (data == nullptr || title == nullptr || offered_ < 0) return;
    title->AudioClick();
    data->backAndroid = GameData::BackAndroid::Nothing;
    // Set before SelectStage, so the request is already in place when the stage is selected.
    data->watchBestOnOpen = true;
    title->SelectStage(offered_);
}

void WatchBestOffer::Close() {
    if (GameData* data = liveInstance(GameData::Instance)) data->backAndroid = GameData::BackAndroid::Nothing;
    if (PlayGame* title = liveInstance(PlayGame::Instance)) {
        title->AudioClick();
        title->ClosePopUP(panel);
    }
    offered_ = -1;
}

}  // namespace ck
