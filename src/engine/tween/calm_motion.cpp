/*
 * Decides how one tween plays with motion reduced, working only from values the tween already
 * holds; nothing here changes a tween or its target. calmKindOf() sorts tweens by kind and, for
 * scales, by whether the start and finalValue() are zero. calmAlpha() turns the time since the
 * start into the picture's alpha, and needs the calm kind and starting alpha to be stored in the
 * tween by then.
 */
#include "engine/tween/calm_motion.hpp"

#include <algorithm>
#include <cmath>

namespace ck {

namespace {

constexpr float kNone = 1e-4f;  // a scale this small shows nothing

bool none(float v) {
    return std::abs(v) < kNone;
}

// Whether any component the tween writes goes from a to b as the predicate says.
template <class Test>
bool anyWritten(const Tween& tween, Vec3 a, Vec3 b, Test test) {
    switch (tween.axis) {
        case TweenAxis::X:
            return test(a.x, b.x);
        case TweenAxis::Y:
            return test(a.y, b.y);
        case TweenAxis::All:
            break;
    }
    return test(a.x, b.x) || test(a.y, b.y) || test(a.z, b.z);
}

// An endless tween has no total, so it counts as one full fade.
double totalTime(const Tween& tween) {
    return tween.loops == kInfiniteLoops ? static_cast<double>(kCalmFade)
                                         : static_cast<double>(tween.duration) * tween.loops;
}

}  // namespace

Vec3 finalValue(const Tween& tween) noexcept {
    if (tween.loops == kInfiniteLoops) return tween.start;
    switch (tween.loopType) {
        case LoopType::Restart:
            return tween.end;
        case LoopType::Yoyo:
            // An odd number of cycles finishes on a forward run: 3 loops leave the end value, 4
            // the start value.
            return tween.loops % 2 == 1 ? tween.end : tween.start;
        case LoopType::Incremental:
            return tween.start + (tween.end - tween.start) * static_cast<float>(tween.loops);
    }
    return tween.end;
}

CalmKind calmKindOf(const Tween& tween) noexcept {
    switch (tween.kind) {
        case TweenKind::ShakeRotation:
            return CalmKind::Hold;
        case TweenKind::Rotate:
        case TweenKind::Jump:
            return CalmKind::Cut;
        case TweenKind::Scale: {
            // Loops matter here: a scale from 0 to 1 that yoyos twice is back at 0, so it holds
            // instead of appearing.
            const Vec3 last = finalValue(tween);
            if (anyWritten(tween, tween.start, last, [](float a, float b) { return none(a) && !none(b); }))
                return CalmKind::Appear;
            if (anyWritten(tween, tween.start, last, [](float a, float b) { return !none(a) && none(b); }))
                return CalmKind::Vanish;
            return CalmKind::Hold;
        }
        default:  // moves, fades, fills, counters and waits play in full
            return CalmKind::None;
    }
}

float calmAlpha(const Tween& tween, double since) noexcept {
    const double fade = std::min(static_cast<double>(kCalmFade), totalTime(tween));
    // A tween of no length is done at once, which also avoids a division by zero.
    const auto done = static_cast<float>(fade > 0 ? std::clamp(since / fade, 0.0, 1.0) : 1.0);
    switch (tween.calm) {
        case CalmKind::Appear:
            // With a starting alpha of 0.8, 0.05 s into a 0.2 s fade gives 0.8 * 0.25 = 0.2.
            return tween.calmAlpha * done;
        case CalmKind::Vanish:
            return tween.calmAlpha * (1 - done);
        case CalmKind::None:
        case CalmKind::Hold:
        case CalmKind::Cut:
            break;
    }
    return tween.calmAlpha;
}

}  // namespace ck
