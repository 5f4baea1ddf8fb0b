/*
 * Answers the routing question by whether a slot is set, and calls each slot through a copy that
 * outlives its reassignment.
 */
#include "engine/ui/pointer_events.hpp"

namespace ck {

bool PointerEvents::handles(PointerEventType type) const {
    switch (type) {
        case PointerEventType::Down:
            return static_cast<bool>(onDown);
        case PointerEventType::Up:
            return static_cast<bool>(onUp);
        case PointerEventType::Enter:
            return static_cast<bool>(onEnter);
        case PointerEventType::Exit:
            return static_cast<bool>(onExit);
        case PointerEventType::Click:
            return static_cast<bool>(onClick);
        // No slot exists for these, so drags and wheel turns go on to an ancestor, such as a
        // scroll view around the control.
        case PointerEventType::Drag:
        case PointerEventType::Scroll:
            return false;
    }
    return false;
}

void PointerEvents::run(const Slot& slot, const PointerData& data) {
    // A copy, because the slot may assign itself while it runs.
    if (const Slot call = slot) call(data);
}

}  // namespace ck
