// Drains SDL's event queue into the engine once per frame, on the main thread: input events are
// pushed with engine.pushInput in arrival order, a quit request (window closed, app terminated)
// calls engine.requestQuit(), F11 toggles desktop fullscreen (and still reaches the game as a
// key), and a change of the window's size re-maps pointer positions from that event on.
#pragma once

#include <utility>

#include "engine/sdl/input_mapper.hpp"

namespace ck {

class Engine;
class Window;

class EventPump {
public:
    explicit EventPump(Window& window);  // the window must outlive the pump

    // Also hands the engine the screen's shape for the frame to come.
    void pump(Engine& engine);
    // Sleeps until an event is queued or the seconds have passed (whole milliseconds, rounded
    // down); the event stays queued for the next pump().
    void waitForEvent(double seconds);
    // Ends a waitForEvent() at once, from any thread: an event that means nothing is queued.
    static void wake() noexcept;
    // Handles one event; pump() calls it for each event in the queue.
    void handle(const SDL_Event& event, Engine& engine);

    [[nodiscard]] const PointerSpace& pointerSpace() const noexcept { return space_; }
    // True once after the window was shown, uncovered or resized: what it shows must be drawn
    // again even when nothing in the game changed.
    [[nodiscard]] bool takeExposed() noexcept { return std::exchange(exposed_, false); }

private:
    void remap();

    Window& window_;
    InputMapper mapper_;
    PointerSpace space_;
    bool exposed_ = false;
};

}  // namespace ck
