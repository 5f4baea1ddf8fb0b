/*
 * Checks the table that turns SDL key codes into the engine's own, or into nothing for keys
 * without a use. Several SDL keys may share one code, so the mapping cannot be reversed.
 */
#include "engine/sdl/key_map.hpp"

#include <gtest/gtest.h>

#include "engine/ui/input_event.hpp"

namespace ck {
namespace {

TEST(KeyMapTest, SdlKeysBecomeOurCodes) {
    struct Case {
        SDL_Keycode sdl;
        int ours;
    };
    // Escape and the Android back key both give 27, the two Enter keys both give 13, and left and
    // right Ctrl or Shift are not told apart.
    const Case cases[] = {
        {SDLK_ESCAPE, 27},
        {SDLK_AC_BACK, 27},
        {SDLK_LEFT, key::kLeft},
        {SDLK_RIGHT, key::kRight},
        {SDLK_UP, key::kUp},
        {SDLK_DOWN, key::kDown},
        {SDLK_w, 'w'},
        {SDLK_a, 'a'},
        {SDLK_s, 's'},
        {SDLK_d, 'd'},
        {SDLK_z, 'z'},
        {SDLK_r, 'r'},
        {SDLK_p, 'p'},
        {SDLK_0, '0'},
        {SDLK_9, '9'},
        {SDLK_BACKSPACE, 8},
        {SDLK_RETURN, 13},
        {SDLK_KP_ENTER, 13},
        {SDLK_SPACE, 32},
        {SDLK_PAGEUP, key::kPageUp},
        {SDLK_PAGEDOWN, key::kPageDown},
        {SDLK_HOME, key::kHome},
        {SDLK_END, key::kEnd},
        {SDLK_F11, key::kF11},
        {SDLK_LCTRL, key::kCtrl},
        {SDLK_RCTRL, key::kCtrl},
        {SDLK_LSHIFT, key::kShift},
        {SDLK_RSHIFT, key::kShift},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mapKey(c.sdl), c.ours) << SDL_GetKeyName(c.sdl);
    }
}

TEST(KeyMapTest, KeysTheGameDoesNotUseAreDropped) {
    // Neighbours of mapped keys are included on purpose: F1 and F12 give nothing although F11 is
    // mapped, and neither does the keypad 8 although the digits 0 and 9 are.
    for (const SDL_Keycode sdl : {SDLK_LALT, SDLK_F1, SDLK_F12, SDLK_TAB, SDLK_KP_8, SDLK_UNKNOWN}) {
        EXPECT_FALSE(mapKey(sdl).has_value()) << SDL_GetKeyName(sdl);
    }
}

}  // namespace
}  // namespace ck
