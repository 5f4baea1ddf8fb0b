/*
 * Turns one SDL event into at most one engine event, keeping just enough state to pair releases
 * with presses. translate() picks the case by event type and converts positions through the
 * letterbox. Mouse buttons are tracked by two flags, fingers by slots whose index gives the
 * pointer id. reset() empties that state, so later releases of forgotten presses are dropped as
 * unknown.
 */
#include "engine/sdl/input_mapper.hpp"

#include "engine/sdl/key_map.hpp"

namespace ck {

namespace {

// With 2 pixels per point, a mouse at point 100 is pixel 200 before the letterbox offset and scale
// are taken out.
Vec2 fromPoints(float x, float y, const PointerSpace& space) {
    return space.letterbox.toDesign({x * space.pixelsPerPoint.x, y * space.pixelsPerPoint.y});
}

// The fractions span the whole output, bars included: 0.5 across 1080 pixels is pixel 540.
Vec2 fromNormalised(float x, float y, const PointerSpace& space) {
    const Vec2 output = space.letterbox.outputSize();
    return space.letterbox.toDesign({x * output.x, y * output.y});
}

}  // namespace

// Returns 0 for an unknown finger, which no slot can yield since ids start at 1. Freed slots hold
// no value and so never match.
int InputMapper::findFinger(SDL_FingerID finger) const noexcept {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == finger) return static_cast<int>(i) + 1;
    }
    return 0;
}

int InputMapper::claimFinger(SDL_FingerID finger) {
    // A finger already known keeps its id, so a repeated finger-down cannot occupy two slots.
    if (const int known = findFinger(finger)) return known;
    // If fingers 1 and 2 are down and 1 lifts, the next finger takes id 1 while the other remains
    // 2.
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingers_[i]) {
            fingers_[i] = finger;
            return static_cast<int>(i) + 1;
        }
    }
    fingers_.emplace_back(finger);
    return static_cast<int>(fingers_.size());
}

void InputMapper::reset() noexcept {
    mouseHeld_ = false;
    rightHeld_ = false;
    fingers_.clear();
}

std::optional<InputEvent> InputMapper::translate(const SDL_Event& event, const PointerSpace& space) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID || (b.button != SDL_BUTTON_LEFT && b.button != SDL_BUTTON_RIGHT))
                return std::nullopt;
            const bool left = b.button == SDL_BUTTON_LEFT;
            bool& held = left ? mouseHeld_ : rightHeld_;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // An Up for a press the game never saw (pressed outside the window) is no release.
            if (!down && !held) return std::nullopt;
            // Cleared by the release, so a second Up without a new press is dropped above.
            held = down;
            return PointerEvent{down ? PointerPhase::Down : PointerPhase::Up,
                                fromPoints(static_cast<float>(b.x), static_cast<float>(b.y), space),
                                left ? 0 : kSecondaryPointer};
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return PointerEvent{PointerPhase::Move,
                                fromPoints(static_cast<float>(m.x), static_cast<float>(m.y), space), 0};
        }
        case SDL_MOUSEWHEEL: {
            const SDL_MouseWheelEvent& w = event.wheel;
            if (w.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            // A flipped wheel reports its sign reversed, so -1.5 becomes 1.5 and both settings
            // give the same meaning.
            const float delta = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.preciseY : w.preciseY;
            if (delta == 0) return std::nullopt;  // sideways scrolling
            return WheelEvent{fromPoints(static_cast<float>(w.mouseX), static_cast<float>(w.mouseY), space),
                              delta};
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            const Vec2 position = fromNormalised(f.x, f.y, space);
            if (event.type == SDL_FINGERDOWN)
                return PointerEvent{PointerPhase::Down, position, claimFinger(f.fingerId)};
            const int id = findFinger(f.fingerId);
            if (id == 0) return std::nullopt;  // a finger that went down before we were listening
            if (event.type == SDL_FINGERMOTION) return PointerEvent{PointerPhase::Move, position, id};
            // The slot is emptied, not erased: erasing would shift later slots and change the ids
            // of fingers still down.
            fingers_[static_cast<std::size_t>(id - 1)].reset();
            return PointerEvent{PointerPhase::Up, position, id};
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Keys have no held state here, so a key's release is passed on even after reset().
            const std::optional<int> code = mapKey(event.key.keysym.sym);
            if (!code) return std::nullopt;
            return KeyEvent{*code, event.type == SDL_KEYDOWN, event.key.repeat != 0};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace ck
