#include "engine/ui/scroll_motion.hpp"

#include <cmath>

namespace ck::scroll {

float rubberBand(float pull, float extent) noexcept {
    const float limit = extent * 0.5f;
    if (!(limit > 0)) return 0;
    // Slope 1 at zero, asymptote at the limit: pulling always shows a little more, never much.
    return pull * limit / (limit + std::abs(pull));
}

float rubberBandPull(float shown, float extent) noexcept {
    const float limit = extent * 0.5f;
    if (!(limit > 0)) return 0;
    const float magnitude = std::abs(shown);
    // Just short of the asymptote, so an overshoot at the limit maps to a finite pull.
    const float clamped = magnitude < limit * 0.999f ? magnitude : limit * 0.999f;
    return std::copysign(clamped * limit / (limit - clamped), shown);
}

Motion coast(Motion motion, float deceleration, float dt) noexcept {
    if (!(deceleration > 0)) return {motion.position + motion.velocity * dt, motion.velocity};
    // The exact integral of the decaying velocity, so big and small steps land on the same curve.
    const float decay = std::exp(-deceleration * dt);
    return {motion.position + motion.velocity * (1 - decay) / deceleration, motion.velocity * decay};
}

Motion springTowards(Motion motion, float rest, float frequency, float dt) noexcept {
    // Closed form of x'' = -w^2 x - 2w x' (x measured from rest): stable for any step length.
    const float x0 = motion.position - rest;
    const float v0 = motion.velocity;
    const float decay = std::exp(-frequency * dt);
    const float b = v0 + frequency * x0;
    return {rest + (x0 + b * dt) * decay, (v0 - frequency * b * dt) * decay};
}

}  // namespace ck::scroll
