// A generational handle to one tween, with the fluent settings made right after creating it:
//   tweens.move(box, {160, 80, 0}, 0.25f).ease(Ease::Linear).onComplete([this] { stepEnded(); });
// Once the tween completes or is killed the handle reads as inactive and every setter does
// nothing, so it is safe to keep across frames (but not past the Engine that made it).
// Settings take effect when the tween starts, after its delay: set them in the creating frame.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/math.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"

namespace ck {

class TweenManager;

class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& ease(Ease curve);
    // Seconds before the tween starts and captures its starting value.
    TweenHandle& delay(float seconds);
    // count = cycles in all (1 = play once), kInfiniteLoops for endless; the completion runs
    // after the last cycle only.
    TweenHandle& loops(int count, LoopType type = LoopType::Restart);
    TweenHandle& onComplete(std::function<void()> callback);
    // An explicit starting value instead of the target's value at start. A float suits one-axis
    // moves and scales, uniform scales (all axes), rotations, fades and fills; a Vec3 suits
    // whole moves, scales and jumps. Not for counters, waits or shakes.
    TweenHandle& from(float value);
    TweenHandle& from(Vec3 value);
    // The value given at creation is a change added to the starting value, not an end value.
    // Not for counters, waits or shakes.
    TweenHandle& relative(bool isRelative = true);

    // Kills this tween alone; with complete it first lands on its end value and calls back.
    void kill(bool complete = false);

    [[nodiscard]] bool isActive() const;
    // Active and not paused (a tween counting down its delay is playing).
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isNull() const noexcept { return generation_ == 0; }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}
    [[nodiscard]] Tween* record() const;

    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0 = null handle
};

}  // namespace ck
