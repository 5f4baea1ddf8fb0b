/*
 * Turns presses, moves, releases and wheel turns into calls on the nearest willing component at or
 * above the object a raycast hits. A press fixes its down and click handlers and is remembered per
 * pointer id. Later moves and the release are judged against that record, so the pressed control
 * hears of the release wherever the pointer ends up. A release first runs through the move path,
 * and each delivery checks again that the target's owner still exists. Calls to handle() must not
 * nest.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"

namespace ck {
namespace {

// Squared so the drag test needs no square root. Against 12 * 12 = 144, a move of (9, 8) gives 145
// and starts a drag, while (12, 0) gives exactly 144 and does not.
[[nodiscard]] float lengthSquared(Vec2 v) {
    return v.x * v.x + v.y * v.y;
}

// Clears a flag on every way out of a scope, so an early return cannot leave the system locked.
class DispatchGuard {
public:
    explicit DispatchGuard(bool& flag) : flag_(flag) {
        // A nested call could add to or erase from pointers_ while pointerMove still holds a
        // reference into it.
        CK_ASSERT(!flag_, "UiSystem::handle called from inside a pointer handler");
        flag_ = true;
    }
    // A copy would clear the flag at its own end, while the first guard still needs it set.
    DispatchGuard(const DispatchGuard&) = delete;
    DispatchGuard& operator=(const DispatchGuard&) = delete;
    ~DispatchGuard() { flag_ = false; }

private:
    bool& flag_;
};

}  // namespace

void UiSystem::handle(const InputEvent& event) {
    DispatchGuard guard(dispatching_);
    if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
        switch (pointer->phase) {
            case PointerPhase::Down:
                pointerDown(*pointer);
                break;
            case PointerPhase::Move:
                if (Pointer* held = find(pointer->pointerId)) pointerMove(*held, pointer->position);
                break;
            case PointerPhase::Up:
                pointerUp(*pointer);
                break;
        }
    } else if (const auto* wheelEvent = std::get_if<WheelEvent>(&event)) {
        wheel(*wheelEvent);
    }
}

ObjectId UiSystem::raycast(Vec2 position) const {
    return raycaster_.topmost(world_, position);
}

bool UiSystem::isHeld(int pointerId) const noexcept {
    return find(pointerId) != nullptr;
}

bool UiSystem::isDragging(int pointerId) const noexcept {
    const Pointer* pointer = find(pointerId);
    return pointer != nullptr && pointer->dragging;
}

UiSystem::Pointer* UiSystem::find(int pointerId) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [pointerId](const Pointer& p) { return p.id == pointerId; });
    return it == pointers_.end() ? nullptr : &*it;
}

const UiSystem::Pointer* UiSystem::find(int pointerId) const {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [pointerId](const Pointer& p) { return p.id == pointerId; });
    return it == pointers_.end() ? nullptr : &*it;
}

// Climbs from the hit object towards the root and stops at the first enabled, awoken component
// that accepts this type; on one object, component order decides. Each type is resolved
// separately, so a press can go to a child and the drag to its ancestor. An object being destroyed
// ends the climb with no handler, even if an ancestor would accept.
UiSystem::HandlerRef UiSystem::resolve(ObjectId from, PointerEventType type) const {
    for (const Object* object = world_.get(from); object != nullptr; object = world_.get(object->parent())) {
        if (object->destroyed()) return {};
        for (const auto& component : object->components()) {
            if (!component->enabled || !component->awoken()) continue;
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler != nullptr && handler->handles(type)) return {object->id(), handler};
        }
    }
    return {};
}

// Accepting either Enter or Exit is enough to be the hover target, so callers must ask about the
// specific type before they deliver it.
UiSystem::HandlerRef UiSystem::resolveHover(ObjectId from) const {
    for (const Object* object = world_.get(from); object != nullptr; object = world_.get(object->parent())) {
        if (object->destroyed()) return {};
        for (const auto& component : object->components()) {
            if (!component->enabled || !component->awoken()) continue;
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler != nullptr &&
                (handler->handles(PointerEventType::Enter) || handler->handles(PointerEventType::Exit)))
                return {object->id(), handler};
        }
    }
    return {};
}

bool UiSystem::alive(const HandlerRef& ref) const {
    // Components are never removed from a living object, so while the owner's handle is valid
    // the handler pointer is too.
    const Object* owner = world_.get(ref.owner);
    return ref.handler != nullptr && owner != nullptr && !owner->destroyed();
}

// Checked at every delivery because one handler may destroy the object that owns the next; an
// empty ref is dropped here too.
void UiSystem::deliver(const HandlerRef& ref, Method method, const PointerData& data) const {
    if (alive(ref)) (ref.handler->*method)(data);
}

PointerData UiSystem::dataFor(const Pointer& pointer, Vec2 delta) {
    PointerData data;
    data.position = pointer.position;
    data.delta = delta;
    data.pressPosition = pointer.pressPosition;
    data.pointerId = pointer.id;
    return data;
}

void UiSystem::pointerDown(const PointerEvent& event) {
    // A second down without an up means the platform lost the release; end the old press
    // properly so no control stays held.
    if (Pointer* stale = find(event.pointerId)) {
        PointerEvent release = event;
        release.phase = PointerPhase::Up;
        // Releasing at the last known position makes the move step inside pointerUp see no
        // movement, so the jump to the new press cannot start or extend a drag.
        release.position = stale->position;
        pointerUp(release);
    }
    Pointer pointer;
    pointer.id = event.pointerId;
    pointer.position = event.position;
    pointer.pressPosition = event.position;
    pointer.pressed = raycast(event.position);
    pointer.down = resolve(pointer.pressed, PointerEventType::Down);
    pointer.click = resolve(pointer.pressed, PointerEventType::Click);
    // The handler under the press counts as hovered from the start without receiving an Enter; its
    // first hover event is the Exit when the pointer leaves.
    pointer.hover = resolveHover(pointer.pressed);
    // Stored before the handler runs, so isHeld() is already true inside onPointerDown.
    pointers_.push_back(pointer);
    deliver(pointer.down, &PointerHandler::onPointerDown, dataFor(pointer, {}));
}

void UiSystem::pointerMove(Pointer& pointer, Vec2 position) {
    const Vec2 delta = position - pointer.position;
    // An unchanged position sends no drag event and leaves the hover target as it was.
    if (delta == Vec2{}) return;
    pointer.position = position;

    if (pointer.dragging) {
        deliver(pointer.drag, &PointerHandler::onDrag, dataFor(pointer, delta));
    } else if (lengthSquared(position - pointer.pressPosition) > kDragThreshold * kDragThreshold) {
        // Without a drag handler a wobbling finger keeps its tap: only a real drag cancels it.
        if (HandlerRef drag = resolve(pointer.pressed, PointerEventType::Drag)) {
            // The drag state is complete before any handler is called, so isDragging() already
            // answers true in them. Clearing click means this press can no longer end as a click,
            // even if the pointer returns to where it began.
            pointer.drag = drag;
            pointer.dragging = true;
            pointer.click = {};
            // A button inside a scroll view lets go as soon as the list starts to move.
            if (pointer.down && pointer.down != drag) {
                deliver(pointer.down, &PointerHandler::onPointerUp, dataFor(pointer, delta));
                pointer.pressEnded = true;
            }
            // The delta covers the whole way from the press, so the distance spent reaching the
            // threshold is not lost: pressed at x 100 and moved to 105, then 115, the drag begins
            // with 15, not 10.
            deliver(drag, &PointerHandler::onBeginDrag, dataFor(pointer, position - pointer.pressPosition));
        }
    }

    // Looked up after the drag handlers ran, since they may have moved what lies under the
    // pointer.
    const HandlerRef hover = resolveHover(raycast(position));
    if (hover != pointer.hover) {
        const HandlerRef previous = pointer.hover;
        pointer.hover = hover;
        if (alive(previous) && previous.handler->handles(PointerEventType::Exit))
            deliver(previous, &PointerHandler::onPointerExit, dataFor(pointer, delta));
        if (alive(hover) && hover.handler->handles(PointerEventType::Enter))
            deliver(hover, &PointerHandler::onPointerEnter, dataFor(pointer, delta));
    }
}

void UiSystem::pointerUp(const PointerEvent& event) {
    Pointer* held = find(event.pointerId);
    if (held == nullptr) return;
    // Delivers the last stretch of movement before the release, so a drag gets its final delta,
    // and a release far from the press can still become a drag and lose its click.
    pointerMove(*held, event.position);
    const Pointer pointer = *held;
    // Removed before the release events go out, so handlers already see the pointer as not held;
    // the copy above outlives the erased entry.
    pointers_.erase(pointers_.begin() + (held - pointers_.data()));

    // Decided before anyone hears of the release, so what an Up handler changes (a button
    // growing back, a panel closing) cannot turn the click on or off.
    const bool clicked =
        alive(pointer.click) && resolve(raycast(pointer.position), PointerEventType::Click) == pointer.click;
    const PointerData data = dataFor(pointer, {});
    // The delta is zero here because pointerMove has already reported the final movement. The
    // order is end of drag, Up, Click, then Exit.
    if (pointer.dragging) deliver(pointer.drag, &PointerHandler::onEndDrag, data);
    if (!pointer.pressEnded) deliver(pointer.down, &PointerHandler::onPointerUp, data);
    if (clicked) deliver(pointer.click, &PointerHandler::onPointerClick, data);
    // A handler that also took the press has its Up as the end and gets no Exit as well.
    if (pointer.hover != pointer.down && alive(pointer.hover) &&
        pointer.hover.handler->handles(PointerEventType::Exit))
        deliver(pointer.hover, &PointerHandler::onPointerExit, data);
}

// The wheel needs no held pointer and leaves the tracked ones untouched; with no Scroll handler
// under it the event is dropped.
void UiSystem::wheel(const WheelEvent& event) {
    const HandlerRef target = resolve(raycast(event.position), PointerEventType::Scroll);
    PointerData data;
    data.position = event.position;
    data.pressPosition = event.position;
    data.scroll = event.delta;
    deliver(target, &PointerHandler::onScroll, data);
}

}  // namespace ck
