/*
 * Turns pointer events into a pressed look and into listener calls. The pointer handlers record
 * which pointers went down on the button and which of those are over it, then refreshLook derives
 * the look from that record and passes it to the tint and scale steps. Both of those remember what
 * they last wrote, so a later change can tell their own values from someone else's. Clicks and
 * long presses share one dispatcher, run, and a scheduler routine started on press decides when a
 * press has become long.
 */
#include "engine/ui/button.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/object.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/services.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_event.hpp"

namespace ck {
namespace {

// Adding 127 before dividing rounds to the nearest value, and 255 leaves the other factor
// unchanged: 200 by 220 gives 44127 / 255 = 173.
[[nodiscard]] std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

[[nodiscard]] Color multiply(Color a, Color b) {
    return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b), multiply(a.a, b.a)};
}

// A channel that differs from what we wrote was set by someone else and becomes the new base.
[[nodiscard]] std::uint8_t adopt(std::uint8_t base, std::uint8_t shown, std::uint8_t now) {
    return now != shown ? now : base;
}

void erase(std::vector<int>& ids, int id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

[[nodiscard]] bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void Button::Awake() {
    // A copy of a pressed button is not pressed: no pointer ever went down on it.
    if (state_.look == Look::Pressed) setPressedScale(false);
    // Reset before refreshLook, which would otherwise see a change away from Pressed and undo the
    // scale a second time.
    state_.look = Look::Normal;
    state_.held.clear();
    state_.heldOver.clear();
    if (Image* picture = image()) picture->raycastTarget = true;
    refreshLook();
}

Image* Button::image() const {
    return object().getComponent<Image>();
}

float Button::hitAreaScale() const {
    // A pressedScale of zero or less cannot be inverted, so the hit area then stays as drawn.
    if (state_.look != Look::Pressed || !(pressedScale > 0)) return 1;
    // At 0.94 the factor is about 1.064, cancelling the shrink. If something else has changed the
    // scale since the press, there is no shrink of ours to cancel.
    return object().transform.localScale == state_.shownScale ? 1 / pressedScale : 1;
}

void Button::setInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    if (!interactable) {
        // Forgetting the pointers means one still down when the button is enabled again does not
        // count as a press; it has to go down anew.
        state_.held.clear();
        state_.heldOver.clear();
    }
    // Before Awake the look is left alone: templates keep their colours and the copy made
    // from one settles its look when it wakes.
    if (awoken()) refreshLook();
}

ListenerId Button::addListener(std::function<void()> listener) {
    // Empty callables are refused here, so run never invokes one, which would throw.
    if (!listener) return 0;
    const ListenerId id = nextListener_++;
    listeners_.push_back({id, std::make_shared<const std::function<void()>>(std::move(listener))});
    return id;
}

bool Button::removeListener(ListenerId id) {
    const auto it =
        std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
}

void Button::removeAllListeners() {
    listeners_.clear();
}

void Button::click() {
    if (interactable_) run(listeners_);
}

ListenerId Button::addLongPressListener(std::function<void()> listener) {
    if (!listener) return 0;
    const ListenerId id = nextListener_++;
    longPressListeners_.push_back({id, std::make_shared<const std::function<void()>>(std::move(listener))});
    return id;
}

void Button::longPress() {
    if (interactable_) run(longPressListeners_);
}

void Button::run(const std::vector<Listener>& listeners) {
    // The snapshot keeps each callable alive while it runs even if it removes itself; the
    // membership check before each call skips listeners removed by an earlier one.
    const std::vector<Listener> snapshot = listeners;
    for (const Listener& listener : snapshot) {
        const bool stillThere = std::any_of(listeners.begin(), listeners.end(),
                                            [&](const Listener& l) { return l.id == listener.id; });
        if (stillThere) (*listener.call)();
    }
}

void Button::timeLongPress(int pointerId) {
    Scheduler* scheduler = services().find<Scheduler>();
    const Time* time = services().find<const Time>();
    if (scheduler == nullptr || time == nullptr) return;
    // The routine keeps its own press number, so a newer press, even by another finger, ends the
    // older timing.
    const std::uint32_t press = ++pressCount_;
    scheduler->startRoutine(*this, [this, pointerId, time, press, pressedAt = time->time] {
        // Let go, slid off, taken by a drag or followed by another press: no long press.
        if (!interactable_ || press != pressCount_ || !contains(state_.heldOver, pointerId)) return false;
        if (time->time - pressedAt < static_cast<double>(longPressSeconds)) return true;
        pressWasLong_ = true;
        longPress();
        return false;
    });
}

bool Button::handles(PointerEventType type) const {
    switch (type) {
        case PointerEventType::Down:
        case PointerEventType::Up:
        case PointerEventType::Enter:
        case PointerEventType::Exit:
        case PointerEventType::Click:
            return interactable_ || blocksWhenDisabled;
        case PointerEventType::Drag:
        // Declined even while interactable, unlike the press events above.
        case PointerEventType::Scroll:
            return false;
    }
    return false;
}

void Button::onPointerDown(const PointerData& data) {
    if (!interactable_) return;
    // A long press that slid off before release may never get its click, and a leftover flag would
    // swallow the click of this press.
    pressWasLong_ = false;
    if (!contains(state_.held, data.pointerId)) state_.held.push_back(data.pointerId);
    if (!contains(state_.heldOver, data.pointerId)) state_.heldOver.push_back(data.pointerId);
    refreshLook();
    // The secondary pointer is not timed because its click runs the long-press listeners directly.
    if (hasLongPress() && data.pointerId != kSecondaryPointer) timeLongPress(data.pointerId);
}

void Button::onPointerUp(const PointerData& data) {
    erase(state_.held, data.pointerId);
    erase(state_.heldOver, data.pointerId);
    refreshLook();
}

void Button::onPointerEnter(const PointerData& data) {
    if (!interactable_ || !contains(state_.held, data.pointerId)) return;
    if (!contains(state_.heldOver, data.pointerId)) state_.heldOver.push_back(data.pointerId);
    refreshLook();
}

void Button::onPointerExit(const PointerData& data) {
    // The pointer stays in held, so sliding back on restores the pressed look through
    // onPointerEnter, though that starts no new long-press timing.
    erase(state_.heldOver, data.pointerId);
    refreshLook();
}

void Button::onPointerClick(const PointerData& data) {
    if (std::exchange(pressWasLong_, false)) return;
    if (data.pointerId == kSecondaryPointer && hasLongPress()) {
        longPress();
        return;
    }
    click();
}

void Button::refreshLook() {
    const Look look = !interactable_ ? Look::Disabled : isPressed() ? Look::Pressed : Look::Normal;
    applyTint(look);
    // The scale changes only on entering or leaving Pressed. Repeating it for a second finger
    // would take the shrunk scale as the base and shrink 0.94 to about 0.88.
    if ((look == Look::Pressed) != (state_.look == Look::Pressed)) setPressedScale(look == Look::Pressed);
    state_.look = look;
}

void Button::applyTint(Look look) {
    Image* picture = image();
    if (picture == nullptr) return;
    if (!state_.tintApplied) {
        state_.baseColor = picture->color;
        state_.tintApplied = true;
    } else {
        // Channels are compared one by one: if a fade writes only alpha during a press, alpha gets
        // a new base while red, green and blue keep theirs.
        const Color now = picture->color;
        const Color shown = state_.shownColor;
        Color& base = state_.baseColor;
        base = {adopt(base.r, shown.r, now.r), adopt(base.g, shown.g, now.g), adopt(base.b, shown.b, now.b),
                adopt(base.a, shown.a, now.a)};
    }
    const Color tint = look == Look::Disabled ? disabledTint : look == Look::Pressed ? pressedTint : kWhite;
    // Computed from the base and not from the current colour, so tints do not pile up: a base of
    // 200 shows as 173 while pressed and returns to exactly 200.
    state_.shownColor = multiply(state_.baseColor, tint);
    picture->color = state_.shownColor;
}

void Button::setPressedScale(bool pressed) {
    Vec3& scale = object().transform.localScale;
    if (pressed) {
        state_.baseScale = scale;
        state_.shownScale = {scale.x * pressedScale, scale.y * pressedScale, scale.z};
        scale = state_.shownScale;
    } else if (scale == state_.shownScale) {
        scale = state_.baseScale;
    }
}

}  // namespace ck
