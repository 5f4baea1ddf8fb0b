// The reduced motion style's rules for one tween, apart from the manager that applies them.
//
// Scales, rotations, jumps and shakes calm down. A shake, and a scale between two showing sizes (a
// bounce, a squash, a pulse: often one link of a chain that comes back where it began), hold the
// target as it is. A scale that makes its target appear (from zero) puts it at its final size at
// once and fades its picture in; one that makes it vanish (to zero) fades it out, then takes the
// final size. Rotations and jumps put the target where the whole tween (all its loops) would
// leave it, at once. Fades last kCalmFade, or
// the whole tween when that is shorter. Moves, fades, fills, counters and waits play in full:
// moves carry the pieces' steps, whose timing the game depends on. Every tween keeps its delay,
// duration, loops and completion, so whatever waits on one waits exactly as long.
#pragma once

#include "engine/tween/tween.hpp"

namespace ck {

inline constexpr float kCalmFade = 0.2f;  // seconds

// start and end must have been captured (the tween has begun).
[[nodiscard]] CalmKind calmKindOf(const Tween& tween) noexcept;
// Where every loop of the tween together leaves its target; an endless tween leaves it as it was.
[[nodiscard]] Vec3 finalValue(const Tween& tween) noexcept;
// The picture's alpha (0 to 1) `since` seconds after the tween started.
[[nodiscard]] float calmAlpha(const Tween& tween, double since) noexcept;

}  // namespace ck
