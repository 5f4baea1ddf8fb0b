// The interface through which components receive pointer events from the UiSystem.
//
// A component implements PointerHandler next to its ComponentOf base and says, per event type,
// whether it takes that type (handles()). An event goes to the topmost raycast target under the
// pointer and from there to the nearest object, itself first and then its ancestors, with an
// enabled, awoken component that handles the type; the others on the way never see it. Every
// call runs on the main thread, inside Engine::frame, before Update. Positions and deltas are
// in design units of the canvas (world space).
//
// Per pointer (mouse = id 0, touches from 1):
//  - Down goes to the handler under the press; Up always goes to that same handler, wherever the
//    pointer is released, unless a drag taken by another handler already ended the press.
//  - Click follows Up when the release is over the same click handler that was under the press
//    and no drag started in between.
//  - Enter and Exit only happen while the pointer is held: Exit when it slides off the hovered
//    handler, Enter when it slides onto another one (the press itself is a Down, not an Enter).
//    At the release, a hovered handler other than the pressed one gets its Exit.
//  - BeginDrag, Drag and EndDrag go to the nearest drag handler from the pressed object once the
//    pointer has moved past the drag threshold; this cancels the click.
//  - Scroll (mouse wheel) goes to the nearest scroll handler under the pointer.
#pragma once

#include <cstdint>

#include "engine/core/math.hpp"

namespace ck {

enum class PointerEventType : std::uint8_t {
    Down,
    Up,
    Enter,
    Exit,
    Click,
    Drag,    // BeginDrag, Drag and EndDrag together
    Scroll,  // mouse wheel
};

struct PointerData {
    Vec2 position;       // where the pointer is now
    Vec2 delta;          // movement since the pointer's previous event (BeginDrag: since the press)
    Vec2 pressPosition;  // where the pointer went down (the wheel: its position)
    int pointerId = 0;
    float scroll = 0;  // Scroll only: wheel notches, positive = towards the top of the content
};

class PointerHandler {
public:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
    virtual ~PointerHandler() = default;

    // Whether this handler takes events of the given type now. Asked when the event is routed;
    // a handler that says no lets the event go on to the ancestors.
    [[nodiscard]] virtual bool handles(PointerEventType type) const = 0;

    virtual void onPointerDown(const PointerData& data) { (void)data; }
    virtual void onPointerUp(const PointerData& data) { (void)data; }
    virtual void onPointerEnter(const PointerData& data) { (void)data; }
    virtual void onPointerExit(const PointerData& data) { (void)data; }
    virtual void onPointerClick(const PointerData& data) { (void)data; }
    virtual void onBeginDrag(const PointerData& data) { (void)data; }
    virtual void onDrag(const PointerData& data) { (void)data; }
    virtual void onEndDrag(const PointerData& data) { (void)data; }
    virtual void onScroll(const PointerData& data) { (void)data; }
};

}  // namespace ck
