// The game's part of the automation console's `state` answer, read from the live components.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.hpp"

namespace ck::scenes {

// Fills stage, board, moves, stars, target, isMove, endGame, gold, items, backAndroid, panels,
// layout (portrait or landscape) and canvas ([width, height] in design units).
// Fields that do not apply to the current scene are left as they are (null).
void describeGameState(Engine& engine, nlohmann::json& state);

// The board in box-pushing notation, built from the live pieces; nothing outside a stage.
[[nodiscard]] std::optional<nlohmann::json> boardRows(Engine& engine);

}  // namespace ck::scenes
