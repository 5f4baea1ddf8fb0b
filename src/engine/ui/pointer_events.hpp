// A pointer handler made of slots, for controls that are not buttons: the direction controls
// (held: down/enter start, up/exit end) and taps on board pieces.
//
// It takes only the event types whose slot is set; the others go on to the ancestors (see
// pointer_handler.hpp). A slot may be reassigned or cleared from inside itself. Instantiate
// copies the slots (the same callables).
#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace ck {

class PointerEvents : public ComponentOf<PointerEvents>, public PointerHandler {
public:
    using Slot = std::function<void(const PointerData&)>;

    Slot onDown;
    Slot onUp;
    Slot onEnter;
    Slot onExit;
    Slot onClick;

    [[nodiscard]] bool handles(PointerEventType type) const override;
    void onPointerDown(const PointerData& data) override { run(onDown, data); }
    void onPointerUp(const PointerData& data) override { run(onUp, data); }
    void onPointerEnter(const PointerData& data) override { run(onEnter, data); }
    void onPointerExit(const PointerData& data) override { run(onExit, data); }
    void onPointerClick(const PointerData& data) override { run(onClick, data); }

private:
    static void run(const Slot& slot, const PointerData& data);
};

}  // namespace ck
