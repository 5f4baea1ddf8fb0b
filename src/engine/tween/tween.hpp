// The state of one tween as the tween manager stores it (flat, in creation order). Game code
// never holds a Tween: it holds a TweenHandle, which reads as inactive once the tween is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/ease.hpp"

namespace ck {

enum class TweenKind : std::uint8_t {
    Move,           // local position (all axes or one, see TweenAxis)
    Scale,          // local scale (all axes or one)
    Rotate,         // angle about z in degrees, unbounded: 720 is two turns
    Jump,           // local position along arcs
    ShakeRotation,  // random swings about the starting angle, back to it at the end
    Fade,           // alpha of the target's Image colour, 0 to 1
    Fill,           // fill amount of the target's Image, 0 to 1
    Counter,        // an integer reported to a callback each update
    Wait,           // nothing but time
};

// Which components of a Vec3 property a Move or Scale writes; the others are left to
// whoever else animates them.
enum class TweenAxis : std::uint8_t { All, X, Y };

enum class LoopType : std::uint8_t {
    Restart,      // every cycle runs from the start value to the end value
    Yoyo,         // cycles alternate forwards and backwards
    Incremental,  // every cycle continues from where the last ended by the same change
};

inline constexpr int kInfiniteLoops = -1;

// How a tween plays under the reduced motion style (see TweenManager::setMotionStyle).
enum class CalmKind : std::uint8_t {
    None,    // in full, as under the full style
    Hold,    // a shake or a bounce: the target stays as it was
    Cut,     // the target takes the value the tween leaves it at, at once
    Appear,  // as Cut, and its picture fades in from transparent
    Vanish,  // its picture fades out; at the end the target takes the final value
};

struct Tween {
    // Identity and ordering.
    std::uint32_t slot = 0;  // index into the manager's handle table
    ObjectId target;         // null only for Counter and Wait without an owner
    TweenKind kind = TweenKind::Wait;
    TweenAxis axis = TweenAxis::All;

    // Settings (made before the tween starts).
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // cycles in all; kInfiniteLoops for endless
    float duration = 0;
    float delay = 0;
    Vec3 value;  // the end value, or the change when relative; floats use x
    Vec3 fromValue;
    bool hasFrom = false;
    bool relative = false;

    // Kind-specific settings.
    float jumpPower = 0;  // arc height in design units (drawn towards -y, up the screen)
    int jumpCount = 1;
    float shakeStrength = 0;     // degrees
    int shakeVibrato = 10;       // swings per second
    float shakeRandomness = 90;  // degrees a swing's direction may turn, 0 to 180
    bool shakeFadeOut = true;
    int counterFrom = 0;
    int counterTo = 0;

    // Run-time state.
    bool started = false;
    bool paused = false;
    bool dead = false;
    int cycle = 0;
    double delayLeft = 0;
    double elapsed = 0;  // within the current cycle
    Vec3 start;          // captured when the tween starts
    Vec3 end;
    Quat startRotation;               // a shake ends on exactly this
    std::vector<float> shakeOffsets;  // degrees at the end of each swing; the last is 0
    CalmKind calm = CalmKind::None;   // chosen when the tween starts
    Vec3 calmEnd;                     // where the whole tween, every loop, leaves its target
    float calmAlpha = 1;              // the picture's alpha when the tween started, 0 to 1

    std::function<void()> onComplete;
    std::function<void(int)> onUpdate;  // Counter only
};

}  // namespace ck
