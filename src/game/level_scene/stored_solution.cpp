/*
 * Packs the open stage's starting cells and the controller's stored steps into one shared,
 * read-only record for the searches, with a flag saying whether those steps count as shortest.
 */
#include "game/level_scene/stored_solution.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/component_ref.hpp"
#include "game/level_scene/data_json.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/progress/game_data.hpp"

namespace ck {

bool storedSolutionMarkedNotShortest() {
    const DataJson* loader = liveInstance(DataJson::Instance);
    if (loader == nullptr) return false;
    // With exceptions off, bad text parses to a value that is not an object and counts as
    // unmarked, as do a missing mark and a non-boolean one such as 0.
    const nlohmann::json record = nlohmann::json::parse(loader->jsonString, nullptr, false);
    const auto mark = record.is_object() ? record.find("shortest") : record.end();
    return record.is_object() && mark != record.end() && mark->is_boolean() && !mark->get<bool>();
}

std::shared_ptr<const solver::KnownSolution> storedSolutionOf(const GameControl& control) {
    const GameData* data = liveInstance(GameData::Instance);
    if (data == nullptr || !data->stageOpen || !data->stageOpen->character) return nullptr;
    std::vector<PosObject> steps = control.storedSteps();
    if (steps.empty()) return nullptr;
    // The cells come from the stage as opened, not from the board in play, because the steps run
    // from the start.
    return std::make_shared<const solver::KnownSolution>(
        solver::KnownSolution{cellsOf(*data->stageOpen), std::move(steps),
                              !data->playerStages && !storedSolutionMarkedNotShortest()});
}

}  // namespace ck
