/*
 * Applies the player's contrast and motion settings to the engine; any non-zero value counts as
 * on, and zero motion means Full.
 */
#include "game/progress/display_settings.hpp"

#include "engine/runtime/engine.hpp"
#include "game/progress/game_data.hpp"

namespace ck {

void applyDisplaySettings(const GameData& data, Engine& engine) {
    engine.pictureSet().choose(data.get(data.highContrast) != 0 ? kContrastPictures : "");
    engine.tweens().setMotionStyle(data.get(data.reducedMotion) != 0 ? MotionStyle::Reduced : MotionStyle::Full);
}

}  // namespace ck
