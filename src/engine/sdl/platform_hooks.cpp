/*
 * Opens pages through SDL and logs a warning on failure; the hook refers to the engine, which must
 * outlive it.
 */
#include "engine/sdl/platform_hooks.hpp"

#include <SDL.h>

namespace ck {

PlatformHooks desktopPlatformHooks(Engine& engine) {
    PlatformHooks hooks;
    hooks.openUrl = [&engine](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        engine.log().warn("could not open " + url + ": " + SDL_GetError());
        return false;
    };
    return hooks;
}

}  // namespace ck
