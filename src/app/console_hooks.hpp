// Connects the automation console to the running game: screenshots through the offscreen
// renderer, the game's state fields, board cells, the step in progress and the sound events.
#pragma once

#include "app/console/console.hpp"

namespace ck {

class NullAudioDevice;
class Renderer;

[[nodiscard]] ConsoleHooks consoleHooks(Engine& engine, Renderer& renderer, NullAudioDevice& audio);

}  // namespace ck
