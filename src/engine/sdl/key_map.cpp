#include "engine/sdl/key_map.hpp"

#include <array>
#include <utility>

#include "engine/ui/input_event.hpp"

namespace ck {

namespace {

// The phone's Back key and Escape are one key to the game.
constexpr std::array<std::pair<SDL_Keycode, int>, 20> kNamedKeys{{
    {SDLK_ESCAPE, key::kBack},
    {SDLK_AC_BACK, key::kBack},
    {SDLK_LEFT, key::kLeft},
    {SDLK_RIGHT, key::kRight},
    {SDLK_UP, key::kUp},
    {SDLK_DOWN, key::kDown},
    {SDLK_BACKSPACE, key::kBackspace},
    {SDLK_RETURN, key::kEnter},
    {SDLK_KP_ENTER, key::kEnter},
    {SDLK_RETURN2, key::kEnter},
    {SDLK_SPACE, key::kSpace},
    {SDLK_PAGEUP, key::kPageUp},
    {SDLK_PAGEDOWN, key::kPageDown},
    {SDLK_HOME, key::kHome},
    {SDLK_END, key::kEnd},
    {SDLK_F11, key::kF11},
    {SDLK_LCTRL, key::kCtrl},
    {SDLK_RCTRL, key::kCtrl},
    {SDLK_LSHIFT, key::kShift},
    {SDLK_RSHIFT, key::kShift},
}};

}  // namespace

std::optional<int> mapKey(SDL_Keycode key) noexcept {
    // SDL's letter and digit codes are already their lower-case ASCII, as ours are.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<int>(key);
    for (const auto& [sdl, ours] : kNamedKeys) {
        if (sdl == key) return ours;
    }
    return std::nullopt;
}

}  // namespace ck
