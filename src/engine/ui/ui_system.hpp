// Routes pointer events to the topmost raycast target under the pointer. (Being written.)
#pragma once

#include "engine/ui/input_event.hpp"

namespace ck {

class World;

class UiSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}
    void handle(const InputEvent& event);

private:
    World& world_;
};

}  // namespace ck
