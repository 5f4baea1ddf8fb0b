#include "engine/sdl/sdl_context.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ck {

namespace {

// On X11, SDL opens the input method as its video starts, and the input method reads the compose
// table of the environment's locale: thousands of lines for a UTF-8 locale, 10-15 ms of every
// start. The game takes no text, only keys, so its video starts under the C locale, whose table
// is next to empty; the environment is as it was once SDL is up.
class CLocaleWhileVideoStarts {
public:
    CLocaleWhileVideoStarts() {
        if (const char* value = std::getenv("LC_ALL")) saved_ = value;
        ::setenv("LC_ALL", "C", 1);
    }
    ~CLocaleWhileVideoStarts() {
        if (saved_) {
            ::setenv("LC_ALL", saved_->c_str(), 1);
        } else {
            ::unsetenv("LC_ALL");
        }
    }
    CLocaleWhileVideoStarts(const CLocaleWhileVideoStarts&) = delete;
    CLocaleWhileVideoStarts& operator=(const CLocaleWhileVideoStarts&) = delete;

private:
    std::optional<std::string> saved_;
};

}  // namespace

Result<std::unique_ptr<SdlContext>> SdlContext::create(VideoMode mode) {
    // Pictures are drawn slightly smaller than they were rasterised (size buckets): smooth it.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touches arrive as touches; the mouse stands in for a finger only on desktops.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without this the phone's Back key closes the activity instead of reaching the game.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // SIGINT and SIGTERM are the program's to handle: SDL would turn them into a quit event, which
    // a headless run never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

    const std::uint32_t subsystems =
        SDL_INIT_EVENTS | SDL_INIT_TIMER | (mode == VideoMode::Display ? SDL_INIT_VIDEO : 0u);
    std::optional<CLocaleWhileVideoStarts> locale;
    if (mode == VideoMode::Display) locale.emplace();
    if (SDL_InitSubSystem(subsystems) != 0) {
        std::string message = "cannot start SDL: ";
        message += SDL_GetError();
        if (mode == VideoMode::Display) message += " (no display? --headless runs without one)";
        return Error{std::move(message)};
    }
    locale.reset();  // the input method is open
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::string message = std::string("cannot start SDL_image's PNG support: ") + IMG_GetError();
        SDL_QuitSubSystem(subsystems);
        return Error{std::move(message)};
    }
    if (TTF_Init() != 0) {
        std::string message = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        SDL_QuitSubSystem(subsystems);
        return Error{std::move(message)};
    }
    return std::make_unique<SdlContext>(Key{}, mode, subsystems);
}

SdlContext::~SdlContext() {
    // No IMG_Quit: SDL_image's init does not count, so it would unload codecs under a second
    // context, and its loaders start what they need on their own anyway.
    TTF_Quit();
    SDL_QuitSubSystem(subsystems_);
}

}  // namespace ck
