// Puts the saved switches of how the game shows itself into effect on the engine: high contrast
// chooses the board's high-contrast picture set (assets/art/contrast), reduced motion the tween
// layer's calm style (engine/tween/calm_motion.hpp). The saved-data service runs it when it starts
// and every frame, so a flipped switch shows from the next frame drawn, without rebuilding a scene.
#pragma once

namespace ck {

class Engine;
class GameData;

inline constexpr const char* kContrastPictures = "contrast";

void applyDisplaySettings(const GameData& data, Engine& engine);

}  // namespace ck
