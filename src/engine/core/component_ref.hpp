// A weak reference to a component: reads as null once the component's object is destroyed
// (including while the destroy is pending), so it is safe to keep across frames.
#pragma once

#include "engine/core/world.hpp"

namespace ck {

template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* component)  // NOLINT: converts like a pointer
        : component_(component) {
        if (component != nullptr) {
            world_ = &component->object().world();
            owner_ = component->objectId();
        }
    }

    [[nodiscard]] T* get() const {
        if (world_ == nullptr) return nullptr;
        const Object* object = world_->get(owner_);
        return object != nullptr && !object->destroyed() ? component_ : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    [[nodiscard]] ObjectId objectId() const noexcept { return owner_; }

private:
    World* world_ = nullptr;
    ObjectId owner_;
    T* component_ = nullptr;
};

// The live instance behind a class-wide Instance pointer: a component whose object is being
// destroyed counts as none. Components clear their Instance in OnDestroy.
template <class T>
[[nodiscard]] T* liveInstance(T* instance) {
    return instance != nullptr && !instance->object().destroyed() ? instance : nullptr;
}

}  // namespace ck
