/*
 * Loads a level file into mapOpen and publishes the stage built from it to the saved-data service.
 * LoadJson has to succeed before LoadDataOpen, which builds from whatever record mapOpen holds.
 */
#include "game/level_scene/data_json.hpp"

#include "engine/runtime/engine.hpp"
#include "game/level/level_path.hpp"
#include "game/level/stage.hpp"
#include "game/progress/game_data.hpp"

namespace ck {

// File numbers start at 1 and resource numbers at 0: LoadJson(4) reads file 5, which is resource
// 4. filename changes even when the read fails, while mapOpen keeps its earlier record.
Result<MapData> DataJson::readFile(std::int32_t fileNumber) {
    filename = fileNumber;
    auto text = engine().textAssets().read(levelResourceName(fileNumber - 1));
    if (!text) return Error{text.error()};
    jsonString = std::move(text).value();
    return readMapData(jsonString);
}

Status DataJson::LoadJson(std::int32_t i) {
    auto record = readFile(i + 1);
    if (!record) return Error{record.error()};
    mapOpen = std::move(record).value();
    return {};
}

Status DataJson::LoadDataOpen() {
    GameData* data = GameData::Instance;
    if (data == nullptr) return Error{"no saved-data service to publish the stage to"};
    auto stage = buildStage(mapOpen);
    if (!stage) return Error{stage.error()};
    if (data->playerStages) {
        if (Status finishable = checkFinishable(stage.value()); !finishable) return finishable;
    }
    data->stageOpen = std::move(stage).value();
    return {};
}

std::vector<PosObject> DataJson::solutionNow() const {
    if (filename <= 0 || !mapOpen.map) return {};
    auto text = engine().textAssets().read(levelResourceName(filename - 1));
    if (!text) return {};
    auto record = readMapData(text.value());
    // A solution fits only the grid it was written for, so a file whose map now differs from the
    // loaded one gives no steps.
    if (!record || record.value().map != mapOpen.map) return {};
    auto stage = buildStage(record.value());
    if (!stage) return {};
    return std::move(stage).value().posHint;
}

}  // namespace ck
