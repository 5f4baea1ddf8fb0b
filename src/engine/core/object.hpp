// A scene object: a name, an active flag, ordered children, a transform, a rectangle size for
// user-interface pictures, and the components attached to it. Objects live in the World and are
// referred to by ObjectId across frames; an Object& is only valid within the current frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

namespace ck {

class World;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    Transform transform;
    Vec2 size;  // rectangle in design units centred on the position (pictures, hit areas); 0 = none

    [[nodiscard]] ObjectId id() const noexcept { return id_; }
    [[nodiscard]] ObjectId parent() const noexcept { return parent_; }
    [[nodiscard]] const std::vector<ObjectId>& children() const noexcept { return children_; }
    [[nodiscard]] bool activeSelf() const noexcept { return active_; }
    [[nodiscard]] bool activeInHierarchy() const;
    [[nodiscard]] bool destroyed() const noexcept { return pendingDestroy_; }
    void setActive(bool active);

    template <class T>
    [[nodiscard]] T* getComponent() const {
        for (const auto& c : components_) {
            if (T* typed = componentCast<T>(c.get())) return typed;
        }
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept {
        return components_;
    }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }

    [[nodiscard]] World& world() const noexcept { return *world_; }

private:
    friend class World;
    Object(World& world, ObjectId id, std::string objectName)
        : name(std::move(objectName)), world_(&world), id_(id) {}
    void attach(std::unique_ptr<Component> component);

    World* world_;
    ObjectId id_;
    ObjectId parent_;
    std::vector<ObjectId> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t sceneTag_ = 0;
    bool active_ = true;
    bool pendingDestroy_ = false;
    bool template_ = false;
};

}  // namespace ck
