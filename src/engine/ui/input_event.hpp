// Input as the engine receives it from a platform backend, in design units.
#pragma once

#include <cstdint>
#include <variant>

#include "engine/core/math.hpp"

namespace ck {

// Key codes of our own, so the game never sees a platform's codes. The Back key of a phone and
// Escape on a desktop are the same key, code 27.
namespace key {
inline constexpr int kBack = 27;
inline constexpr int kEnter = 13;
inline constexpr int kBackspace = 8;
inline constexpr int kSpace = 32;
// Letters and digits are their lower-case ASCII codes ('a' .. 'z', '0' .. '9').
inline constexpr int kLeft = 1001;
inline constexpr int kRight = 1002;
inline constexpr int kUp = 1003;
inline constexpr int kDown = 1004;
inline constexpr int kPageUp = 1005;
inline constexpr int kPageDown = 1006;
inline constexpr int kHome = 1007;
inline constexpr int kEnd = 1008;
inline constexpr int kF11 = 1011;
// Either Ctrl key, either Shift key: held beside a letter for the copy, paste and redo shortcuts.
inline constexpr int kCtrl = 1020;
inline constexpr int kShift = 1021;
}  // namespace key

enum class PointerPhase : std::uint8_t { Down, Move, Up };

// The right mouse button presses as a pointer of its own, so that a control can tell its click
// (the secondary action, as a long press on a touch screen) from the left button's.
inline constexpr int kSecondaryPointer = -1;

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;      // design units
    int pointerId = 0;  // mouse = 0, touches from 1, the right mouse button kSecondaryPointer
};

struct KeyEvent {
    int code = 0;
    bool down = true;
    bool repeat = false;
};

struct WheelEvent {
    Vec2 position;
    float delta = 0;  // positive = towards the top of the content
};

using InputEvent = std::variant<PointerEvent, KeyEvent, WheelEvent>;

}  // namespace ck
