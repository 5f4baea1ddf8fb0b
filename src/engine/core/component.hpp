// Behaviour attached to a scene object.
//
// Lifecycle, all on the main thread:
//  - Awake: once, when the object is first live and active in the hierarchy (after the whole scene
//    or the whole Instantiate copy exists, in creation order).
//  - Start: once, before the component's first Update; the components due in one frame start in
//    ascending executionOrder(), ties in creation order.
//  - Update: once per frame while enabled and active in the hierarchy.
//  - OnDestroy: when the destroyed object is swept at the end of the frame (only if it woke).
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/handle.hpp"

namespace ck {

class Engine;
class Object;
class Services;
class World;

class Component {
public:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

    // Lower numbers start first among the components due to start in the same frame.
    [[nodiscard]] virtual int executionOrder() const { return 0; }

    // Methods reachable by name: delayed invokes and messages from the Java side.
    // Returns false when this component has no such method.
    virtual bool call(std::string_view method, std::string_view argument) {
        (void)method;
        (void)argument;
        return false;
    }

    // Deep copy for Instantiate; implemented by ComponentOf.
    [[nodiscard]] virtual std::unique_ptr<Component> clone() const = 0;
    // The concrete class, as the address of its kClassKey; implemented by ComponentOf.
    [[nodiscard]] virtual const void* classKey() const noexcept = 0;
    // Whether the class has a Start or an Update of its own. The world skips the empty ones: on a
    // screen of thousands of images and buttons, asking each whether it is due is most of a
    // frame's walk.
    [[nodiscard]] virtual bool starts() const noexcept { return true; }
    [[nodiscard]] virtual bool updates() const noexcept { return true; }

    [[nodiscard]] Object& object() const;
    [[nodiscard]] ObjectId objectId() const noexcept { return owner_; }
    [[nodiscard]] Engine& engine() const;
    // The engine's services, for components of the engine itself (which cannot see Engine).
    [[nodiscard]] Services& services() const;
    [[nodiscard]] bool awoken() const noexcept { return awoken_; }
    [[nodiscard]] bool started() const noexcept { return started_; }

    bool enabled = true;

private:
    friend class World;
    ObjectId owner_;
    Engine* engine_ = nullptr;
    World* world_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
};

template <class T>
inline constexpr char kClassKey = 0;

// Base for concrete components: gives them a copying clone() and their class key.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    [[nodiscard]] std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    [[nodiscard]] const void* classKey() const noexcept override { return &kClassKey<Derived>; }
    [[nodiscard]] bool starts() const noexcept override {
        return !std::is_same_v<decltype(&Derived::Start), void (Component::*)()>;
    }
    [[nodiscard]] bool updates() const noexcept override {
        return !std::is_same_v<decltype(&Derived::Update), void (Component::*)()>;
    }
};

// The component as a T, or null. Nothing can derive from a final class, so for one the class key
// answers alone; a board of thousands of pieces looks its components up without a dynamic_cast.
template <class T>
[[nodiscard]] T* componentCast(Component* component) {
    if constexpr (std::is_final_v<T>) {
        return component->classKey() == &kClassKey<T> ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace ck
