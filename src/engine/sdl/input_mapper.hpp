// SDL events to the engine's input events, in design units.
//
// The mouse acts as a finger with pointer id 0: a left-button press and release are Down and Up,
// and motion is Move whether or not the button is held (hover); the right button presses and
// releases as pointer kSecondaryPointer, which never moves. Real touches get pointer ids
// from 1, the lowest free one at each finger-down, released at its finger-up. SDL's synthetic
// mouse events made from touches (and touches made from the mouse) are dropped so that one touch
// is one pointer. Keys become our key codes (unknown keys are dropped) with SDL's auto-repeat
// flagged. Wheel events carry the pointer's position; positive delta scrolls toward the top.
//
// Positions go from the window's points (mouse) or normalised coordinates (touch) to output
// pixels and through the letterbox to design units, so they match what the renderer drew.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/sdl/letterbox.hpp"
#include "engine/ui/input_event.hpp"

namespace ck {

struct PointerSpace {
    Letterbox letterbox;              // of the output in pixels
    Vec2 pixelsPerPoint{1.0f, 1.0f};  // window points to output pixels (HiDPI)
};

class InputMapper {
public:
    [[nodiscard]] std::optional<InputEvent> translate(const SDL_Event& event, const PointerSpace& space);

    // Forgets held buttons and fingers (the window lost focus, say): no Up will follow them.
    void reset() noexcept;

private:
    [[nodiscard]] int claimFinger(SDL_FingerID finger);
    [[nodiscard]] int findFinger(SDL_FingerID finger) const noexcept;

    bool mouseHeld_ = false;
    bool rightHeld_ = false;  // the right button, pointer kSecondaryPointer
    // Slot i holds the finger with pointer id i + 1.
    std::vector<std::optional<SDL_FingerID>> fingers_;
};

}  // namespace ck
