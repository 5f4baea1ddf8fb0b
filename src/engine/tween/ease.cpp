/*
 * Computes eased progress from normalised time. applyEase() is the guarded way in: it settles
 * times at or beyond either end itself and passes only those strictly between 0 and 1 to the
 * curve. The functions in eases are the bare formulas, without clamping, so a direct caller must
 * keep t in range and accept small misses at the ends.
 */
#include "engine/tween/ease.hpp"

#include <cmath>
#include <numbers>

namespace ck {

namespace {
// The usual overshoot constant: about 10% past the end for OutBack.
constexpr float kBack = 1.70158f;
// Each half of inOutBack is squeezed to half height, which would also halve the overshoot to about
// 5%; the larger constant brings it back to about 10%.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kPi = std::numbers::pi_v<float>;

float cube(float x) {
    return x * x * x;
}
}  // namespace

namespace eases {

float linear(float t) noexcept {
    return t;
}
float inQuad(float t) noexcept {
    return t * t;
}
float outQuad(float t) noexcept {
    return 1.0f - (1.0f - t) * (1.0f - t);
}
float inOutQuad(float t) noexcept {
    if (t < 0.5f) return 2.0f * t * t;
    // Runs from 1 down to 0 over the second half, so the curve mirrors the first half and both
    // meet at 0.5.
    const float u = -2.0f * t + 2.0f;
    return 1.0f - u * u / 2.0f;
}
float inCubic(float t) noexcept {
    return cube(t);
}
float outCubic(float t) noexcept {
    return 1.0f - cube(1.0f - t);
}
float inOutCubic(float t) noexcept {
    return t < 0.5f ? 4.0f * cube(t) : 1.0f - cube(-2.0f * t + 2.0f) / 2.0f;
}
float inBack(float t) noexcept {
    return (kBack + 1.0f) * cube(t) - kBack * t * t;
}
float outBack(float t) noexcept {
    const float u = t - 1.0f;
    // u runs from -1 to 0. At t = 0.5 it is -0.5, giving 1 - 0.338 + 0.425, about 1.09: already
    // past the end.
    return 1.0f + (kBack + 1.0f) * cube(u) + kBack * u * u;
}
float inOutBack(float t) noexcept {
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
}
float outBounce(float t) noexcept {
    // Four parabolas of the same steepness that meet at 1. The first reaches 1 at t = 1 / 2.75,
    // about 0.36; the later ones dip to 0.75, 0.9375 and 0.984375, each shift of t centring the
    // parabola on its dip.
    constexpr float kScale = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan) return kScale * t * t;
    if (t < 2.0f / kSpan) {
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}
float outElastic(float t) noexcept {
    constexpr float kPeriod = 2.0f * kPi / 3.0f;
    // The sine starts at -1, so t = 0 gives 0. At t = 1 the fading swing is still 0.5 / 1024 above
    // 1, which is why applyEase() must answer for the end itself.
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kPeriod) + 1.0f;
}
float inOutSine(float t) noexcept {
    return -(std::cos(kPi * t) - 1.0f) / 2.0f;
}
float outSine(float t) noexcept {
    return std::sin(t * kPi / 2.0f);
}

}  // namespace eases

float applyEase(Ease ease, float t) noexcept {
    // The ends are pinned rather than computed: several curves miss 0 or 1 by a rounding error,
    // and a tween that completes must sit exactly on its end value.
    if (!(t > 0.0f)) return 0.0f;
    // A NaN never gets this far: the negated test above turns it into 0.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return eases::linear(t);
        case Ease::InQuad:
            return eases::inQuad(t);
        case Ease::OutQuad:
            return eases::outQuad(t);
        case Ease::InOutQuad:
            return eases::inOutQuad(t);
        case Ease::InCubic:
            return eases::inCubic(t);
        case Ease::OutCubic:
            return eases::outCubic(t);
        case Ease::InOutCubic:
            return eases::inOutCubic(t);
        case Ease::InBack:
            return eases::inBack(t);
        case Ease::OutBack:
            return eases::outBack(t);
        case Ease::InOutBack:
            return eases::inOutBack(t);
        case Ease::OutBounce:
            return eases::outBounce(t);
        case Ease::OutElastic:
            return eases::outElastic(t);
        case Ease::InOutSine:
            return eases::inOutSine(t);
        case Ease::OutSine:
            return eases::outSine(t);
    }
    // Reached only by a value that is no enumerator; it plays as linear.
    return t;
}

}  // namespace ck
