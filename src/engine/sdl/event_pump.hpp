// Drains SDL's event queue into the engine once per frame, on the main thread: input events are
// pushed with engine.pushInput in arrival order, a quit request (window closed, app terminated)
// calls engine.requestQuit(), F11 toggles desktop fullscreen (and still reaches the game as a
// key), and a change of the window's size re-maps pointer positions from that event on.
#pragma once

#include "engine/sdl/input_mapper.hpp"

namespace ck {

class Engine;
class Window;

class EventPump {
public:
    explicit EventPump(Window& window);  // the window must outlive the pump

    // Also hands the engine the screen's shape for the frame to come.
    void pump(Engine& engine);
    // Handles one event; pump() calls it for each event in the queue.
    void handle(const SDL_Event& event, Engine& engine);

    [[nodiscard]] const PointerSpace& pointerSpace() const noexcept { return space_; }

private:
    void remap();

    Window& window_;
    InputMapper mapper_;
    PointerSpace space_;
};

}  // namespace ck
