// Puts the saved switches of how the game shows itself into effect on the engine: high contrast
// chooses the board's high-contrast picture set (assets/art/contrast). Run when the saved-data
// service starts and after each of these switches flips; what is on screen follows from the next
// frame, without rebuilding a scene.
#pragma once

namespace ck {

class Engine;
class GameData;

inline constexpr const char* kContrastPictures = "contrast";

void applyDisplaySettings(const GameData& data, Engine& engine);

}  // namespace ck
