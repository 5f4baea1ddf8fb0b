// Stateless ease curves: each maps normalised time t in [0, 1] to progress, with exactly 0 at
// t = 0 and exactly 1 at t = 1 (so a finished tween lands on its end value). Between the ends a
// curve may leave [0, 1]: the Back curves overshoot, OutElastic rings around 1.
#pragma once

#include <cstdint>

namespace ck {

enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
    InOutSine,
    OutSine,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress of curve ease at time t; t is clamped to [0, 1].
[[nodiscard]] float applyEase(Ease ease, float t) noexcept;

namespace eases {
[[nodiscard]] float linear(float t) noexcept;
[[nodiscard]] float inQuad(float t) noexcept;
[[nodiscard]] float outQuad(float t) noexcept;
[[nodiscard]] float inOutQuad(float t) noexcept;
[[nodiscard]] float inCubic(float t) noexcept;
[[nodiscard]] float outCubic(float t) noexcept;
[[nodiscard]] float inOutCubic(float t) noexcept;
[[nodiscard]] float inBack(float t) noexcept;
[[nodiscard]] float outBack(float t) noexcept;
[[nodiscard]] float inOutBack(float t) noexcept;
[[nodiscard]] float outBounce(float t) noexcept;
[[nodiscard]] float outElastic(float t) noexcept;
[[nodiscard]] float inOutSine(float t) noexcept;
[[nodiscard]] float outSine(float t) noexcept;
}  // namespace eases

}  // namespace ck
