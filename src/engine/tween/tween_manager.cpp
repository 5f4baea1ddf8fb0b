/*
 * Moves object properties over time. Tweens lie in one vector in creation order, and a slot table
 * leads from a handle's index to the tween's current position. update() takes each tween through
 * its delay, begin() to capture its start and end, applyAt() to write a value and complete() to
 * call back. Death has two stages: markDead() flags the record and drops its callbacks, and
 * sweep() later closes the gaps and retires the slot. Callbacks may add or kill tweens, so code
 * that runs after one fetches its tween again by position.
 */
#include "engine/tween/tween_manager.hpp"

#include <algorithm>
#include <climits>
#include <limits>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/assert.hpp"
#include "engine/core/free_slots.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/calm_motion.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace ck {

namespace {

// Frame times summed in floating point miss round numbers by a hair; without this slack a 1 s
// tween at 60 frames per second could finish one frame late.
constexpr double kTimeEpsilon = 1e-6;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
// A shake swings at most this often however long it is: bounds the memory a bad value can take.
constexpr long kMaxShakeSwings = 1000;

Vec3 lerp(Vec3 a, Vec3 b, float p) {
    // std::lerp is exact at p = 1, which is what lets a finished tween land on its end value.
    return {std::lerp(a.x, b.x, p), std::lerp(a.y, b.y, p), std::lerp(a.z, b.z, p)};
}

// Replaces only the components the axis names: base {1, 2, 3} and value {9, 9, 9} on Y give {1, 9,
// 3}. Used for capturing as well as writing, so an X and a Y tween can run on one target together.
Vec3 withAxis(Vec3 base, Vec3 value, TweenAxis axis) {
    switch (axis) {
        case TweenAxis::All:
            return value;
        case TweenAxis::X:
            return {value.x, base.y, base.z};
        case TweenAxis::Y:
            return {base.x, value.y, base.z};
    }
    return value;
}

float degreesOf(Quat q) {
    return q.angleRadians() / kDegreesToRadians;
}

// Walks from one swing's end to the next, starting from 0. With offsets {-10, 6, -3, 0} and p =
// 0.375, at is 1.5, so the result lies halfway from -10 to 6: -2. The list must not be empty,
// which begin() ensures with at least two swings, and p must not be negative, which applyAt()
// ensures by handling the ends itself.
float shakeOffset(const std::vector<float>& swings, float p) {
    const auto count = static_cast<float>(swings.size());
    const float at = p * count;
    const auto index = std::min(static_cast<std::size_t>(at), swings.size() - 1);
    const float previous = index == 0 ? 0.0f : swings[index - 1];
    return std::lerp(previous, swings[index], at - static_cast<float>(index));
}

// Height of the arc at cycle time u, 0 at the start and end of every one of the jumps.
float jumpArc(float u, int jumps) {
    // With 2 jumps, u = 0.25 is the top of the first arc (phase 0.5, height 1) and u = 0.5 is the
    // landing (phase 0).
    const float along = u * static_cast<float>(jumps);
    const float phase = along - std::floor(along);
    return 4.0f * phase * (1.0f - phase);
}

// Works in double because a float cannot hold every large int exactly. The clamp matters for eases
// that overshoot, which could otherwise leave the range of int. From 0 to 10 at p = 0.26 gives
// 2.6, reported as 3.
int roundCounter(int from, int to, float p) {
    const double value =
        std::lerp(static_cast<double>(from), static_cast<double>(to), static_cast<double>(p));
    return static_cast<int>(
        std::lround(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX))));
}

}  // namespace

TweenManager::TweenManager(World& world, Random& random) : world_(world), random_(random) {}

TweenManager::TweenManager(World& world) : world_(world), random_(ownRandom_) {}

// Being found is not enough: an object already marked destroyed counts as gone too.
bool TweenManager::alive(ObjectId target) const {
    const Object* object = world_.get(target);
    return object != nullptr && !object->destroyed();
}

TweenHandle TweenManager::create(TweenKind kind, TweenAxis axis, ObjectId target, Vec3 value,
                                 float duration) {
    const bool ownerOptional = kind == TweenKind::Counter || kind == TweenKind::Wait;
    // Refusing with a null handle lets the caller chain settings as usual; they do nothing, and no
    // callback is kept.
    if (target.isNull() ? !ownerOptional : !alive(target)) return {};

    const std::uint32_t index = takeSlot(slots_, freeSlots_);
    Slot& slot = slots_[index];
    slot.used = true;
    // The record appended below lands at the current size, so this must be read before
    // emplace_back(). sweep() corrects it whenever the record moves.
    slot.position = static_cast<std::uint32_t>(tweens_.size());

    Tween& tween = tweens_.emplace_back();
    tween.slot = index;
    tween.target = target;
    tween.kind = kind;
    tween.axis = axis;
    tween.value = value;
    tween.duration = duration > 0 ? duration : 0.0f;  // also turns NaN into 0
    // The swings are spaced evenly in p, so the default ease would rush the first ones and drag
    // out the last.
    if (kind == TweenKind::ShakeRotation) tween.ease = Ease::Linear;
    ++liveCount_;
    return {this, index, slot.generation};
}

// Turns away an index out of range, a slot that is free or reused, and a tween that is dead but
// not yet swept. The pointer holds only until the next tween is created or a sweep moves the
// records.
Tween* TweenManager::record(std::uint32_t index, std::uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    if (!slot.used || slot.generation != generation) return nullptr;
    Tween& tween = tweens_[slot.position];
    return tween.dead ? nullptr : &tween;
}

TweenHandle TweenManager::move(ObjectId target, Vec3 to, float duration) {
    return create(TweenKind::Move, TweenAxis::All, target, to, duration);
}
TweenHandle TweenManager::moveX(ObjectId target, float to, float duration) {
    // All three components carry the number, so withAxis() finds it whichever axis is named.
    return create(TweenKind::Move, TweenAxis::X, target, {to, to, to}, duration);
}
TweenHandle TweenManager::moveY(ObjectId target, float to, float duration) {
    return create(TweenKind::Move, TweenAxis::Y, target, {to, to, to}, duration);
}
TweenHandle TweenManager::scale(ObjectId target, Vec3 to, float duration) {
    return create(TweenKind::Scale, TweenAxis::All, target, to, duration);
}
TweenHandle TweenManager::scale(ObjectId target, float uniform, float duration) {
    return create(TweenKind::Scale, TweenAxis::All, target, {uniform, uniform, uniform}, duration);
}
TweenHandle TweenManager::scaleX(ObjectId target, float to, float duration) {
    return create(TweenKind::Scale, TweenAxis::X, target, {to, to, to}, duration);
}
TweenHandle TweenManager::scaleY(ObjectId target, float to, float duration) {
    return create(TweenKind::Scale, TweenAxis::Y, target, {to, to, to}, duration);
}
TweenHandle TweenManager::rotate(ObjectId target, float degrees, float duration) {
    // Rotations, fades and fills use x alone, as startFloat in begin() expects.
    return create(TweenKind::Rotate, TweenAxis::All, target, {degrees, 0, 0}, duration);
}
TweenHandle TweenManager::fade(ObjectId target, float alpha, float duration) {
    return create(TweenKind::Fade, TweenAxis::All, target, {alpha, 0, 0}, duration);
}
TweenHandle TweenManager::fillAmount(ObjectId target, float amount, float duration) {
    return create(TweenKind::Fill, TweenAxis::All, target, {amount, 0, 0}, duration);
}
TweenHandle TweenManager::wait(ObjectId owner, float seconds) {
    return create(TweenKind::Wait, TweenAxis::All, owner, {}, seconds);
}

TweenHandle TweenManager::jump(ObjectId target, Vec3 to, float jumpPower, int jumps, float duration) {
    TweenHandle handle = create(TweenKind::Jump, TweenAxis::All, target, to, duration);
    // The record is missing when create() refused the target.
    if (Tween* tween = handle.record()) {
        tween->jumpPower = jumpPower;
        tween->jumpCount = std::max(jumps, 1);
    }
    return handle;
}

TweenHandle TweenManager::shakeRotation(ObjectId target, float duration, float strength, int vibrato,
                                        float randomness, bool fadeOut) {
    TweenHandle handle = create(TweenKind::ShakeRotation, TweenAxis::All, target, {}, duration);
    if (Tween* tween = handle.record()) {
        tween->shakeStrength = strength;
        tween->shakeVibrato = std::max(vibrato, 1);
        tween->shakeRandomness = std::clamp(randomness, 0.0f, 180.0f);
        tween->shakeFadeOut = fadeOut;
    }
    return handle;
}

TweenHandle TweenManager::counter(ObjectId owner, int from, int to, float duration,
                                  std::function<void(int)> onUpdate) {
    TweenHandle handle = create(TweenKind::Counter, TweenAxis::All, owner, {}, duration);
    if (Tween* tween = handle.record()) {
        tween->counterFrom = from;
        tween->counterTo = to;
        tween->onUpdate = std::move(onUpdate);
    }
    return handle;
}

void TweenManager::kill(ObjectId target, bool complete) {
    // A null id would otherwise match the counters and waits that have no owner.
    if (target.isNull()) return;
    // The tweens of the target now: a completion run here may start new ones on the same
    // target, and those must survive. Positions are stable because nothing sweeps until update.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i].dead && tweens_[i].target == target) due.push_back(i);
    }
    for (std::size_t position : due) {
        Tween& tween = tweens_[position];
        // A completion that ran earlier in this loop may have killed this one already.
        if (tween.dead) continue;
        // Asked again for each tween, since a completion may have destroyed the target; the
        // remaining tweens then end without calling back.
        if (complete && alive(target)) {
            finish(position);
        } else {
            markDead(tween);
        }
    }
}

void TweenManager::killOne(std::uint32_t index, std::uint32_t generation, bool complete) {
    Tween* tween = record(index, generation);
    if (tween == nullptr) return;
    if (complete && (tween->target.isNull() || alive(tween->target))) {
        // Passed by position, not by reference: the callbacks run by finish() may grow the vector.
        finish(slots_[index].position);
    } else {
        markDead(*tween);
    }
}

// Touches only the tweens that exist now; one created later on the same target plays. step()
// returns before counting any time for a paused tween, so play() resumes with the same delay and
// elapsed time.
void TweenManager::pause(ObjectId target) {
    for (Tween& tween : tweens_) {
        if (!tween.dead && tween.target == target) tween.paused = true;
    }
}

void TweenManager::play(ObjectId target) {
    for (Tween& tween : tweens_) {
        if (!tween.dead && tween.target == target) tween.paused = false;
    }
}

// No completion runs, and the records stay in place until the next sweep, so a callback may call
// this in the middle of an update.
void TweenManager::killAll() {
    for (Tween& tween : tweens_) markDead(tween);
}

bool TweenManager::isTweening(ObjectId target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& tween) { return !tween.dead && tween.target == target; });
}

// Looks through the whole subtree, since moving or scaling a parent without a picture of its own
// still moves the pictures below it.
bool TweenManager::draws(ObjectId id) const {
    const Object* object = world_.get(id);
    if (object == nullptr || object->destroyed()) return false;
    if (object->getComponent<Image>() != nullptr || object->getComponent<Text>() != nullptr) return true;
    return std::any_of(object->children().begin(), object->children().end(),
                       [this](ObjectId child) { return draws(child); });
}

// Tells how soon something happens and whether anything on screen is changing. nextEvent is the
// shortest time to the end of a delay or a cycle: 0.3 s of delay left on one tween and 0.1 s
// played of 0.25 s on another give 0.15. It stays infinite when every tween is paused or dead, or
// there are none.
TweenManager::Demand TweenManager::demand() const {
    Demand demand;
    demand.nextEvent = std::numeric_limits<double>::infinity();
    for (const Tween& tween : tweens_) {
        if (tween.dead || tween.paused) continue;
        const bool waiting = tween.delayLeft > kTimeEpsilon;
        const double left = waiting ? tween.delayLeft : static_cast<double>(tween.duration) - tween.elapsed;
        demand.nextEvent = std::min(demand.nextEvent, std::max(0.0, left));
        // Testing shown first spares the walk through the objects once the answer is known. A
        // counter always counts, because its callback may change anything.
        if (!demand.shown && !waiting && tween.kind != TweenKind::Wait)
            demand.shown = tween.kind == TweenKind::Counter || draws(tween.target);
    }
    return demand;
}

void TweenManager::update(float dt) {
    CK_ASSERT(!dispatching_, "TweenManager::update called from a tween callback");
    // Clears what was killed between frames, before positions are relied on; the sweep at the end
    // clears what finished in this one.
    sweep();
    // A negative or NaN frame time counts as 0, so time never runs backwards.
    const double frameTime = dt > 0 ? dt : 0.0f;
    // Holds off sweep() while callbacks run, so that index i keeps meaning the same tween
    // throughout the loop.
    dispatching_ = true;
    // Tweens created by callbacks land past count and wait for the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) step(i, frameTime);
    dispatching_ = false;
    sweep();
}

void TweenManager::step(std::size_t position, double dt) {
    Tween& tween = tweens_[position];
    if (tween.dead) return;
    Object* object = nullptr;
    if (!tween.target.isNull()) {
        // Before the pause test: a paused tween goes with its object as any other does.
        if (!alive(tween.target)) {
            markDead(tween);
            return;
        }
        object = world_.get(tween.target);
    }
    if (tween.paused) return;
    if (!tween.started) {
        tween.delayLeft -= dt;
        if (tween.delayLeft > kTimeEpsilon) return;
        // Time beyond the delay is not lost: with 0.010 s left and a frame of 0.016 s, the tween
        // begins 0.006 s in. Without a delay the whole frame counts, so a new tween moves on its
        // first update.
        dt = std::max(0.0, -tween.delayLeft);
        begin(tween, object);
    }

    tween.elapsed += dt;
    // One long frame can pass several cycles. With a duration of 0.25, 3 loops and 0.6 s elapsed
    // in cycle 0, two turns leave 0.1 s in cycle 2. Values at the cycle ends passed on the way are
    // not written or reported.
    while (tween.duration <= 0 || tween.elapsed >= tween.duration - kTimeEpsilon) {
        if (tween.loops != kInfiniteLoops && tween.cycle + 1 >= tween.loops) {
            // Applied at the full duration rather than at elapsed, so the last value is exact;
            // time beyond it is dropped.
            applyAt(position, tween.duration);
            complete(position);
            return;
        }
        if (tween.duration <= 0) {
            // An endless tween of no length: one cycle per update rather than a spin.
            applyAt(position, 0);
            // Fetched again because a counter's callback may have grown the vector or killed this
            // tween.
            Tween& same = tweens_[position];
            if (!same.dead) ++same.cycle;
            return;
        }
        // The slack in the loop test can let a cycle end a hair early, which would leave a tiny
        // negative time.
        tween.elapsed = std::max(0.0, tween.elapsed - tween.duration);
        ++tween.cycle;
    }
    applyAt(position, tween.elapsed);
}

// Captures the start only now, not at creation, so a delayed tween sets out from where its target
// has got to. Must run before the first applyAt(), which reads the start and end set here.
void TweenManager::begin(Tween& tween, Object* object) {
    tween.started = true;
    tween.elapsed = 0;
    tween.cycle = 0;
    const auto startFloat = [&](float current) {
        tween.start.x = tween.hasFrom ? tween.fromValue.x : current;
        tween.end.x = tween.relative ? tween.start.x + tween.value.x : tween.value.x;
    };
    const auto startVector = [&](Vec3 current) {
        tween.start = tween.hasFrom ? withAxis(current, tween.fromValue, tween.axis) : current;
        // Relative on X from {10, 20, 0} with value {5, 5, 5} gives the end {15, 20, 0}; the other
        // components keep their start.
        tween.end = tween.relative ? withAxis(tween.start, tween.start + tween.value, tween.axis)
                                   : withAxis(tween.start, tween.value, tween.axis);
    };
    // Null for an ownerless tween and for a target without an Image. A fade or fill then writes
    // nothing but still runs its time and completes.
    const Image* image = object != nullptr ? object->getComponent<Image>() : nullptr;
    switch (tween.kind) {
        case TweenKind::Move:
        case TweenKind::Jump:
            startVector(object->transform.localPosition);
            break;
        case TweenKind::Scale:
            startVector(object->transform.localScale);
            break;
        case TweenKind::Rotate:
            startFloat(degreesOf(object->transform.localRotation));
            break;
        case TweenKind::Fade:
            startFloat(image != nullptr ? image->color.a / 255.0f : 0.0f);
            break;
        case TweenKind::Fill:
            startFloat(image != nullptr ? image->fillAmount : 0.0f);
            break;
        case TweenKind::ShakeRotation: {
            tween.startRotation = object->transform.localRotation;
            tween.start.x = degreesOf(tween.startRotation);
            // 10 swings per second for 0.5 s make 5. The minimum of 2 leaves one real swing before
            // the closing 0 and keeps the division by swings - 1 valid.
            const long swings = std::clamp(
                std::lround(static_cast<double>(tween.shakeVibrato) * tween.duration), 2L, kMaxShakeSwings);
            tween.shakeOffsets.assign(static_cast<std::size_t>(swings), 0.0f);
            // Each swing heads back the way the last one came from, turned by up to randomness
            // degrees; only its component along the rotation counts in 2D.
            float direction = random_.range(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f;
            // Stops one short, so the last offset stays 0 and the shake comes to rest. Fading out
            // over 5 swings at strength 8 without any turn gives sizes 8, 6, 4, 2 and 0, on
            // alternating sides.
            for (long i = 0; i + 1 < swings; ++i) {
                direction = -direction;
                const float decay =
                    tween.shakeFadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings - 1) : 1.0f;
                const float turn = random_.range(-tween.shakeRandomness, tween.shakeRandomness);
                tween.shakeOffsets[static_cast<std::size_t>(i)] =
                    tween.shakeStrength * decay * direction * std::cos(turn * kDegreesToRadians);
            }
            break;
        }
        case TweenKind::Counter:
        case TweenKind::Wait:
            break;
    }
    // Comes last because calmKindOf() and finalValue() need the start and end captured above. The
    // alpha is saved before any fade writes to it, so a half transparent picture fades to or from
    // half.
    if (style_ == MotionStyle::Reduced) {
        tween.calm = calmKindOf(tween);
        tween.calmEnd = finalValue(tween);
        tween.calmAlpha = image != nullptr ? image->color.a / 255.0f : 1.0f;
    }
}

void TweenManager::applyCalm(const Tween& tween, Object& object, double cycleTime) {
    // True only for the closing write of the last cycle, so never for an endless tween. finish()
    // meets it too, by choosing the last cycle and passing the full duration.
    const bool last = tween.loops != kInfiniteLoops && tween.cycle >= tween.loops - 1 &&
                      cycleTime >= tween.duration - kTimeEpsilon;
    // Time across all cycles, because the fade belongs to the whole tween: 0.1 s into cycle 2 of a
    // 0.25 s tween is 0.6 s.
    const double since = static_cast<double>(tween.cycle) * tween.duration + cycleTime;
    if (Image* image = object.getComponent<Image>(); image != nullptr && tween.calm != CalmKind::Hold &&
                                                     tween.calm != CalmKind::Cut) {
        // A vanished target gets its alpha back, so it shows when something brings it back.
        const float alpha = last ? tween.calmAlpha : calmAlpha(tween, since);
        image->color.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    }
    // Taking the final size any sooner would shrink the picture to nothing before its fade could
    // be seen.
    if (tween.calm == CalmKind::Vanish && !last) return;
    Transform& transform = object.transform;
    switch (tween.kind) {
        case TweenKind::Scale:
            if (tween.calm != CalmKind::Hold)
                transform.localScale = withAxis(transform.localScale, tween.calmEnd, tween.axis);
            break;
        case TweenKind::Jump:
            transform.localPosition = tween.calmEnd;
            break;
        case TweenKind::Rotate:
            transform.localRotation = Quat::fromAngle(tween.calmEnd.x * kDegreesToRadians);
            break;
        case TweenKind::ShakeRotation:
            transform.localRotation = tween.startRotation;
            break;
        default:  // never calmed
            break;
    }
}

void TweenManager::applyAt(std::size_t position, double cycleTime) {
    Tween& tween = tweens_[position];
    // A tween of no length counts as finished, so it writes its end value.
    const float u =
        tween.duration > 0 ? std::clamp(static_cast<float>(cycleTime / tween.duration), 0.0f, 1.0f) : 1.0f;
    // Odd yoyo cycles turn time round before easing, so the way back retraces the way out: with
    // OutQuad, u = 0.25 eases 0.75 and gives 0.9375.
    const bool backwards = tween.loopType == LoopType::Yoyo && tween.cycle % 2 == 1;
    const float p = applyEase(tween.ease, backwards ? 1.0f - u : u);
    Vec3 a = tween.start;
    Vec3 b = tween.end;
    // Shifts both ends by the change already made: from 10 to 15, cycle 2 runs from 20 to 25.
    if (tween.loopType == LoopType::Incremental && tween.cycle > 0) {
        const Vec3 change = tween.end - tween.start;
        a = tween.start + change * static_cast<float>(tween.cycle);
        b = a + change;
    }

    if (tween.kind == TweenKind::Wait) return;
    if (tween.kind == TweenKind::Counter) {
        if (!tween.onUpdate) return;
        const int value = roundCounter(tween.counterFrom, tween.counterTo, p);
        // Called from a local: the callback may add tweens and so move the storage under it.
        auto callback = std::move(tween.onUpdate);
        // A moved-from function is not sure to be empty. Clearing it makes a completing kill from
        // inside the callback skip the report instead of calling it again.
        tween.onUpdate = nullptr;
        callback(value);
        // Given back only to a live tween; markDead() has dropped the callbacks of a dead one for
        // good.
        if (Tween& same = tweens_[position]; !same.dead) same.onUpdate = std::move(callback);
        return;
    }

    Object* object = world_.get(tween.target);
    if (object == nullptr) return;
    if (tween.calm != CalmKind::None) {
        applyCalm(tween, *object, cycleTime);
        return;
    }
    Transform& transform = object->transform;
    switch (tween.kind) {
        case TweenKind::Move:
            transform.localPosition = withAxis(transform.localPosition, lerp(a, b, p), tween.axis);
            break;
        case TweenKind::Scale:
            transform.localScale = withAxis(transform.localScale, lerp(a, b, p), tween.axis);
            break;
        case TweenKind::Jump: {
            Vec3 at = lerp(a, b, p);
            // The height follows plain time u while the path below follows the eased p, so the
            // arcs stay evenly timed under any ease.
            at.y -= tween.jumpPower * jumpArc(u, tween.jumpCount);
            transform.localPosition = at;
            break;
        }
        case TweenKind::Rotate:
            transform.localRotation = Quat::fromAngle(std::lerp(a.x, b.x, p) * kDegreesToRadians);
            break;
        case TweenKind::ShakeRotation:
            // At both ends the saved rotation is written as it was, free of the rounding that a
            // trip through degrees would add.
            transform.localRotation =
                p <= 0 || p >= 1 ? tween.startRotation
                                 : Quat::fromAngle((tween.start.x + shakeOffset(tween.shakeOffsets, p)) *
                                                   kDegreesToRadians);
            break;
        case TweenKind::Fade:
            if (Image* image = object->getComponent<Image>()) {
                // An ease that overshoots can leave 0 to 1, which would not fit the 8-bit alpha.
                const float alpha = std::clamp(std::lerp(a.x, b.x, p), 0.0f, 1.0f);
                image->color.a = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
            }
            break;
        case TweenKind::Fill:
            if (Image* image = object->getComponent<Image>()) {
                image->fillAmount = std::clamp(std::lerp(a.x, b.x, p), 0.0f, 1.0f);
            }
            break;
        case TweenKind::Counter:
        case TweenKind::Wait:
            break;
    }
}

void TweenManager::finish(std::size_t position) {
    Tween& tween = tweens_[position];
    // A tween killed during its delay has no start or end yet, and applyAt() needs both.
    if (!tween.started) begin(tween, tween.target.isNull() ? nullptr : world_.get(tween.target));
    // The last cycle decides where the target lands: a yoyo of 4 loops goes to cycle 3, which runs
    // backwards and ends on the start value. An endless tween ends the cycle it is in.
    if (tween.loops != kInfiniteLoops) tween.cycle = tween.loops - 1;
    applyAt(position, tween.duration);
    complete(position);
}

void TweenManager::complete(std::size_t position) {
    Tween& tween = tweens_[position];
    if (tween.dead) return;  // its own per-update callback killed it
    // A counter's own callback may have destroyed the owner; the completion is then not run.
    if (!tween.target.isNull() && !alive(tween.target)) {
        markDead(tween);
        return;
    }
    // Dead before the callback runs, so the callback killing it (or its target) is harmless.
    auto callback = std::move(tween.onComplete);
    markDead(tween);
    if (callback) callback();
}

// Leaves the record in its place, so positions held by loops stay valid. The early return keeps
// liveCount_ right when a tween is killed twice, and dropping the callbacks frees what they
// captured at once.
void TweenManager::markDead(Tween& tween) {
    if (tween.dead) return;
    tween.dead = true;
    tween.onComplete = nullptr;
    tween.onUpdate = nullptr;
    --liveCount_;
    sweepNeeded_ = true;
}

// Closes the gaps while keeping creation order, which is the order of stepping. With B dead among
// A, B and C, C moves from position 2 to 1 and its slot is told so, while B's slot goes back to
// the free list.
void TweenManager::sweep() {
    if (dispatching_ || !sweepNeeded_) return;
    sweepNeeded_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].dead) {
            Slot& slot = slots_[tweens_[i].slot];
            slot.used = false;
            // A new generation makes old handles to this slot read as inactive. Wrapping round
            // skips 0, which marks a null handle.
            if (++slot.generation == 0) slot.generation = 1;
            freeSlots_.push_back(tweens_[i].slot);
            continue;
        }
        if (kept != i) tweens_[kept] = std::move(tweens_[i]);
        slots_[tweens_[kept].slot].position = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(kept), tweens_.end());
}

}  // namespace ck
