// SDL key codes to the engine's own key codes (engine/ui/input_event.hpp).
#pragma once

#include <SDL.h>

#include <optional>

namespace ck {

// Our code for an SDL key, or nothing for keys the game has no use for.
[[nodiscard]] std::optional<int> mapKey(SDL_Keycode key) noexcept;

}  // namespace ck
