#include "game/progress/display_settings.hpp"

#include "engine/runtime/engine.hpp"
#include "game/progress/game_data.hpp"

namespace ck {

void applyDisplaySettings(const GameData& data, Engine& engine) {
    engine.pictureSet().choose(data.get(data.highContrast) != 0 ? kContrastPictures : "");
}

}  // namespace ck
