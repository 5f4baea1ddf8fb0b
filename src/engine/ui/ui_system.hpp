// Routes pointer and wheel events to the components under the pointer (see pointer_handler.hpp
// for what each handler receives and when; ui_raycast.hpp for what counts as under the pointer).
//
// Each pointer id is tracked on its own, so several touches can hold several controls. Pointer
// moves of a pointer that is not held (mouse hover) are ignored. Handlers are held by object
// handle: one whose object is destroyed (or being destroyed) gets nothing more. Key events are
// not routed here (Engine feeds them to Input). Main thread only; a handler must not call
// handle() itself.
#pragma once

#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/input_event.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/ui_raycast.hpp"

namespace ck {

class World;

class UiSystem {
public:
    // How far (design units) a held pointer has to move from its press before a drag starts.
    static constexpr float kDragThreshold = 12.0f;

    explicit UiSystem(World& world) : world_(world) {}
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void handle(const InputEvent& event);

    // The topmost raycast target at position (design units); null when there is none.
    [[nodiscard]] ObjectId raycast(Vec2 position) const;
    [[nodiscard]] bool isHeld(int pointerId) const noexcept;
    [[nodiscard]] bool isDragging(int pointerId) const noexcept;
    [[nodiscard]] bool anyHeld() const noexcept { return !pointers_.empty(); }

private:
    struct HandlerRef {
        ObjectId owner;
        PointerHandler* handler = nullptr;
        explicit operator bool() const noexcept { return handler != nullptr; }
        friend bool operator==(const HandlerRef&, const HandlerRef&) = default;
    };
    struct Pointer {
        int id = 0;
        Vec2 position;
        Vec2 pressPosition;
        ObjectId pressed;  // the raycast target under the press
        HandlerRef down;
        HandlerRef click;
        HandlerRef hover;
        HandlerRef drag;
        bool dragging = false;
        bool pressEnded = false;  // Up already sent (a drag went to another handler)
    };
    using Method = void (PointerHandler::*)(const PointerData&);

    void pointerDown(const PointerEvent& event);
    void pointerMove(Pointer& pointer, Vec2 position);
    void pointerUp(const PointerEvent& event);
    void wheel(const WheelEvent& event);

    [[nodiscard]] HandlerRef resolve(ObjectId from, PointerEventType type) const;
    [[nodiscard]] HandlerRef resolveHover(ObjectId from) const;
    [[nodiscard]] bool alive(const HandlerRef& ref) const;
    void deliver(const HandlerRef& ref, Method method, const PointerData& data) const;
    [[nodiscard]] static PointerData dataFor(const Pointer& pointer, Vec2 delta);
    [[nodiscard]] Pointer* find(int pointerId);
    [[nodiscard]] const Pointer* find(int pointerId) const;

    World& world_;
    mutable Raycaster raycaster_;  // a cache: raycasting does not change what the system is
    std::vector<Pointer> pointers_;
    bool dispatching_ = false;
};

}  // namespace ck
