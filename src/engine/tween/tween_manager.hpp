// Runs every tween of the game once per frame, after the components' Update and the scheduler.
//
// Contract:
//  - A tween starts at its first update after its delay has run out, and captures its starting
//    value then (not when it is created). Time left over from the delay or from a finished cycle
//    carries on, so a 1 s tween made before a frame is halfway after 0.5 s of frames.
//  - A tween created during update() (from a callback) is first updated in the next frame.
//  - A completing tween lands exactly on its end value, then calls back. Tweens completing in the
//    same update call back in the order they were created. A duration of 0 completes at the next
//    update.
//  - A tween whose target object is destroyed (or waiting to be destroyed) is killed silently:
//    it never writes to the object again and its completion never runs. Counters and waits may
//    have no owner (a null ObjectId); they then run until they finish or are killed.
//  - Callbacks may create, kill, pause and resume tweens (their own included) and destroy
//    objects: killed tweens are marked and swept after the dispatch, so no tween is skipped,
//    run twice or touched after it died.
//  - Fades and fills act on the target's Image; a target without one times out and completes
//    without writing anything.
//  - Rotations are angles about z in degrees, unbounded (a relative 1800 spins five turns); the
//    object's quaternion is written as Quat::fromAngle. Shakes default to a linear ease and end
//    on exactly the quaternion they started from.
//  - Jumps add arcs of height jumpPower towards -y (up the screen) to the eased path.
//  - Under the reduced motion style, tweens that start from then on play calmly (calm_motion.hpp):
//    no scaling, turning, jumping or shaking, short fades where something appears or vanishes,
//    every duration and completion as under the full style. Tweens under way keep their style.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_handle.hpp"

namespace ck {

class Object;
class World;

enum class MotionStyle : std::uint8_t { Full, Reduced };

class TweenManager {
public:
    // Shakes draw from random; the engine passes its seeded generator so runs repeat.
    TweenManager(World& world, Random& random);
    // Stand-alone use: shakes draw from a generator of the manager's own with a fixed seed.
    explicit TweenManager(World& world);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    TweenHandle move(ObjectId target, Vec3 to, float duration);
    TweenHandle moveX(ObjectId target, float to, float duration);
    TweenHandle moveY(ObjectId target, float to, float duration);
    TweenHandle scale(ObjectId target, Vec3 to, float duration);
    TweenHandle scale(ObjectId target, float uniform, float duration);  // all three axes
    TweenHandle scaleX(ObjectId target, float to, float duration);
    TweenHandle scaleY(ObjectId target, float to, float duration);
    TweenHandle rotate(ObjectId target, float degrees, float duration);
    TweenHandle jump(ObjectId target, Vec3 to, float jumpPower, int jumps, float duration);
    // strength in degrees; vibrato swings per second; randomness 0 (strict back and forth) to
    // 180 (any direction); fadeOut shrinks the swings towards the end.
    TweenHandle shakeRotation(ObjectId target, float duration, float strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
    TweenHandle fade(ObjectId target, float alpha, float duration);
    TweenHandle fillAmount(ObjectId target, float amount, float duration);
    // Reports the current whole number (rounded) on every update, the last report being to.
    TweenHandle counter(ObjectId owner, int from, int to, float duration, std::function<void(int)> onUpdate);
    // A tween of nothing: its completion is the end of the wait.
    TweenHandle wait(ObjectId owner, float seconds);

    // Every tween of target: kill (complete = land on the end value and call back, in creation
    // order), pause where it is, resume.
    void kill(ObjectId target, bool complete = false);
    void pause(ObjectId target);
    void play(ObjectId target);
    void killAll();

    // Full unless set; the game sets it from the player's choice.
    void setMotionStyle(MotionStyle style) noexcept { style_ = style; }
    [[nodiscard]] MotionStyle motionStyle() const noexcept { return style_; }

    [[nodiscard]] bool isTweening(ObjectId target) const;  // paused tweens count
    [[nodiscard]] std::size_t activeCount() const noexcept { return liveCount_; }

    void update(float dt);

    // What the tweens need of the coming frames, for a loop that can wait between them.
    struct Demand {
        // Some tween under way may change what is drawn in the next frame: it moves, turns,
        // scales or fades an object that draws (or has descendants that draw), or it counts.
        bool shown = false;
        // Game seconds until a tween next starts, ends a cycle or completes (a delay running
        // out, a timer made of a tween); infinity when none is live and unpaused.
        double nextEvent = 0;
    };
    [[nodiscard]] Demand demand() const;

private:
    friend class TweenHandle;
    struct Slot {
        std::uint32_t generation = 1;
        std::uint32_t position = 0;  // index into tweens_
        bool used = false;
    };

    TweenHandle create(TweenKind kind, TweenAxis axis, ObjectId target, Vec3 value, float duration);
    [[nodiscard]] Tween* record(std::uint32_t index, std::uint32_t generation);
    void killOne(std::uint32_t index, std::uint32_t generation, bool complete);
    [[nodiscard]] bool alive(ObjectId target) const;
    [[nodiscard]] bool draws(ObjectId id) const;  // the object or a descendant has an Image or Text
    void step(std::size_t position, double dt);
    void begin(Tween& tween, Object* object);
    void applyAt(std::size_t position, double cycleTime);
    void applyCalm(const Tween& tween, Object& object, double cycleTime);
    void finish(std::size_t position);
    void complete(std::size_t position);
    void markDead(Tween& tween);
    void sweep();

    World& world_;
    Random ownRandom_;
    Random& random_;
    std::vector<Tween> tweens_;  // creation order
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveCount_ = 0;
    MotionStyle style_ = MotionStyle::Full;
    bool dispatching_ = false;
    bool sweepNeeded_ = false;
};

}  // namespace ck
