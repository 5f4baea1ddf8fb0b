#include "engine/sdl/event_pump.hpp"

#include <cmath>

#include "engine/runtime/engine.hpp"
#include "engine/sdl/window.hpp"

namespace ck {

EventPump::EventPump(Window& window) : window_(window) {
    remap();
}

void EventPump::remap() {
    const PixelSize pixels = window_.pixelSize();
    space_.letterbox = Letterbox::fitted(static_cast<float>(pixels.width), static_cast<float>(pixels.height));
    space_.pixelsPerPoint = window_.pixelsPerPoint();
}

void EventPump::pump(Engine& engine) {
    // The size can change between frames without an event reaching us first (HiDPI moves).
    remap();
    // A minimised window has no shape: the layout stays as it was until it comes back.
    const PixelSize pixels = window_.pixelSize();
    if (pixels.width > 0 && pixels.height > 0) {
        // SDL 2 reports no safe area on the desktop; the inset stays 0 there.
        engine.screen().set(
            shapeForOutput({static_cast<float>(pixels.width), static_cast<float>(pixels.height)}));
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event, engine);
}

void EventPump::waitForEvent(double seconds) {
    const auto ms = static_cast<int>(std::floor(seconds * 1000.0));
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void EventPump::wake() noexcept {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

void EventPump::handle(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            engine.requestQuit();
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) remap();
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                    exposed_ = true;
                    break;
                default:
                    break;
            }
            // Presses in flight when focus goes will never see their release.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) mapper_.reset();
            return;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) window_.toggleFullscreen();
            break;
        default:
            break;
    }
    if (std::optional<InputEvent> input = mapper_.translate(event, space_)) engine.pushInput(*input);
}

}  // namespace ck
