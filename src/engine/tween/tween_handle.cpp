/*
 * Forwards the fluent settings to a tween that the manager owns. A handle holds no pointer to the
 * tween, only the manager, an index and a generation, and each call looks the record up again
 * because the manager's storage moves as tweens come and go. When the lookup fails, setters change
 * nothing and still return the handle, so a chain of calls works on a null one.
 */
#include "engine/tween/tween_handle.hpp"

#include <utility>

#include "engine/core/assert.hpp"
#include "engine/tween/tween_manager.hpp"

namespace ck {

Tween* TweenHandle::record() const {
    return manager_ != nullptr ? manager_->record(index_, generation_) : nullptr;
}

TweenHandle& TweenHandle::ease(Ease curve) {
    if (Tween* t = record()) t->ease = curve;
    return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
    // Ignored once started: step() no longer counts the delay down by then, and demand() would
    // take a running tween for a waiting one.
    if (Tween* t = record(); t != nullptr && !t->started) {
        // A negative or NaN delay becomes 0.
        t->delay = seconds > 0 ? seconds : 0.0f;
        t->delayLeft = t->delay;
    }
    return *this;
}

TweenHandle& TweenHandle::loops(int count, LoopType type) {
    if (Tween* t = record()) {
        // Zero or a negative count other than endless has no sensible meaning: play once.
        t->loops = count == kInfiniteLoops || count > 0 ? count : 1;
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    if (Tween* t = record()) t->onComplete = std::move(callback);
    return *this;
}

namespace {
bool takesStartValue(TweenKind kind) {
    return kind != TweenKind::Counter && kind != TweenKind::Wait && kind != TweenKind::ShakeRotation;
}
}  // namespace

TweenHandle& TweenHandle::from(float value) {
    if (Tween* t = record()) {
        CK_ASSERT(takesStartValue(t->kind), "from() on a tween without a starting value");
        CK_ASSERT(t->kind != TweenKind::Jump && !(t->kind == TweenKind::Move && t->axis == TweenAxis::All),
                  "a whole move or jump starts from a Vec3");
        // Filling all three components lets one number serve any axis and a uniform scale;
        // rotations, fades and fills read x alone.
        t->fromValue = {value, value, value};
        t->hasFrom = true;
    }
    return *this;
}

TweenHandle& TweenHandle::from(Vec3 value) {
    if (Tween* t = record()) {
        CK_ASSERT(t->kind == TweenKind::Move || t->kind == TweenKind::Scale || t->kind == TweenKind::Jump,
                  "only moves, scales and jumps start from a Vec3");
        t->fromValue = value;
        t->hasFrom = true;
    }
    return *this;
}

TweenHandle& TweenHandle::relative(bool isRelative) {
    if (Tween* t = record()) {
        CK_ASSERT(takesStartValue(t->kind), "relative() on a tween without a starting value");
        t->relative = isRelative;
    }
    return *this;
}

void TweenHandle::kill(bool complete) {
    // With complete set, the completion callback runs inside this call, before kill() returns.
    if (manager_ != nullptr && record() != nullptr) manager_->killOne(index_, generation_, complete);
}

bool TweenHandle::isActive() const {
    return record() != nullptr;
}

bool TweenHandle::isPlaying() const {
    const Tween* t = record();
    return t != nullptr && !t->paused;
}

}  // namespace ck
