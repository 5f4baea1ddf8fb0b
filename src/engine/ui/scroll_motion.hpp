// The motion of a scrolled list, as pure functions of time so that it is the same at any frame
// rate: rubber-band overshoot while pulled past an end, coasting after a fling, and the
// spring that brings an overshoot back to the end.
#pragma once

namespace ck::scroll {

struct Motion {
    float position = 0;
    float velocity = 0;  // units per second
};

// How far the list shows past an end when the finger has pulled it pull units past it: it
// follows the finger at first and never goes beyond half of extent (the visible length).
[[nodiscard]] float rubberBand(float pull, float extent) noexcept;
// The pull that shows as the given overshoot; the inverse of rubberBand.
[[nodiscard]] float rubberBandPull(float shown, float extent) noexcept;

// Free motion for dt seconds, the velocity decaying as exp(-deceleration * t).
[[nodiscard]] Motion coast(Motion motion, float deceleration, float dt) noexcept;

// Critically damped spring towards rest for dt seconds, with the given angular frequency
// (radians per second): it never oscillates and reaches rest from any start velocity.
[[nodiscard]] Motion springTowards(Motion motion, float rest, float frequency, float dt) noexcept;

}  // namespace ck::scroll
