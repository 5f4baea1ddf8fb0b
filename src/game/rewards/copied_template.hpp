// Helpers for components that live on a template and act through their copies (the gift box,
// the upgrade panel).
//
// Instantiate clones a component field by field, so a copy's object handles still name the
// template's objects, and listeners put on the template's buttons would call the template's
// component. A copied component therefore, when it wakes:
//  - relinks each handle with relinkToCopy(), which maps a handle into the copy by its place in
//    the tree (the same child indices from the root); a handle already inside the copy, or to a
//    live scene object outside any template, is kept; one with no counterpart becomes null;
//  - wires its own buttons with wireButton(), so each copy's controls call that copy.
#pragma once

#include <cstddef>

#include "engine/core/component_ref.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"

namespace ck {

[[nodiscard]] ObjectId relinkToCopy(const World& world, ObjectId copyRoot, ObjectId id);

template <class Container>
void relinkAllToCopy(const World& world, ObjectId copyRoot, Container& ids) {
    for (ObjectId& id : ids) id = relinkToCopy(world, copyRoot, id);
}

// Adds a listener to the Button on `control` (if any) that runs operation on self while self lives.
template <class T>
void wireButton(T& self, ObjectId control, void (T::*operation)()) {
    Object* object = self.object().world().get(control);
    Button* button = object != nullptr ? object->template getComponent<Button>() : nullptr;
    if (button == nullptr) return;
    button->addListener([weak = ComponentRef<T>(&self), operation] {
        if (T* live = weak.get()) (live->*operation)();
    });
}

}  // namespace ck
