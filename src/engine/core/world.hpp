// Owns every scene object and runs the component lifecycle.
//
// Objects are kept in generational slots: get() of a destroyed object's handle returns null.
// destroy() is deferred: the object stays readable (destroyed() is true, it no longer updates)
// until sweepDestroyed() at the end of the frame runs OnDestroy and frees the slot.
//
// Scene membership: every object carries the tag of the scene that owns it. Objects of the
// active scene and persistent objects are "live" (updated, drawn, found); objects being built by a
// scene load are staged (not live) until switchToStaged(); templates are never live and are only
// copied by instantiate().
//
// The world is locked while it walks its components (Awake, Start, Update, OnDestroy): nothing
// that walk may still reach is freed before it ends. destroy() always waits for the sweep, and
// discardStaged() while locked only marks the staged objects for the sweep; switchToStaged() while
// locked is a programming error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/services.hpp"

namespace ck {

class Engine;

class World {
public:
    explicit World(Engine& engine);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // A new object as the last child of parent, or as a root of the scene being built when
    // parent is null. Its components wake at the next flushAwake (for scene data: when the
    // scene switches in, so every field is set before Awake).
    ObjectId create(std::string name, ObjectId parent = {});
    // A root that is never live: a template for instantiate().
    ObjectId createTemplate(std::string name);
    // Deep copy of source (components cloned) as the last child of parent (or a root of the
    // active scene). The copy's root is named "<name>(Clone)" and is active; its components
    // wake before this returns.
    ObjectId instantiate(ObjectId source, ObjectId parent = {});
    void destroy(ObjectId id);
    void setParent(ObjectId child, ObjectId parent, bool keepWorldPosition);
    // Moves a root object (and its subtree) out of its scene so it survives scene switches;
    // a template stays a template.
    void dontDestroyOnLoad(ObjectId id);

    [[nodiscard]] Services& services() noexcept { return services_; }
    [[nodiscard]] const Services& services() const noexcept { return services_; }

    [[nodiscard]] Object* get(ObjectId id) const noexcept;
    [[nodiscard]] Object& at(ObjectId id) const;
    [[nodiscard]] bool isLive(const Object& object) const noexcept;

    // Finds a live object by name, or by a path "a/b/#2" whose first segment is found by name
    // and whose later segments are child names or "#i" child indices. Only objects active in the
    // hierarchy unless includeInactive. Null when nothing matches.
    [[nodiscard]] ObjectId find(std::string_view nameOrPath, bool includeInactive = false) const;
    [[nodiscard]] ObjectId findChild(ObjectId parent, std::string_view name) const;
    [[nodiscard]] std::string pathOf(ObjectId id) const;

    [[nodiscard]] Affine2 worldMatrix(ObjectId id) const;
    [[nodiscard]] Vec2 worldPosition(ObjectId id) const;
    void setWorldPosition(ObjectId id, Vec2 position);

    // Live roots: the active scene's in creation order, then the persistent ones in creation order.
    [[nodiscard]] std::vector<ObjectId> liveRoots() const;
    // Depth-first, parents before children, over live objects active in the hierarchy; the
    // visitor returns false to skip an object's children.
    void visitActive(const std::function<bool(Object&)>& visitor) const;
    [[nodiscard]] std::size_t objectCount() const noexcept { return liveCount_; }
    // Moves on whenever what visitActive visits, or the components found on it, may have changed:
    // an object made, destroyed, activated or deactivated, moved to another parent or scene, a
    // component added, a scene switched. Transforms and component fields do not count.
    [[nodiscard]] std::uint64_t structureVersion() const noexcept { return structureVersion_; }

    // True while a component hook called by the world is running.
    [[nodiscard]] bool locked() const noexcept { return walkDepth_ > 0; }

    // Lifecycle, driven by the engine's frame.
    void flushAwake();
    void startAndUpdate();
    void sweepDestroyed();

    // Scene switching, driven by the scene manager.
    void beginStaging();    // new roots now go to the staged scene
    void endStagingStep();  // new roots go to the active scene again
    void switchToStaged();  // destroys the active scene, the staged one becomes active
    void discardStaged();   // while locked: the staged objects go at the next sweep

    // Visits every component that has woken and is not destroyed (e.g. to find services).
    template <class T>
    [[nodiscard]] std::vector<T*> componentsOfType() const {
        std::vector<T*> found;
        for (Component* c : components_) {
            if (T* typed = componentCast<T>(c);
                typed && c->awoken() && isLive(c->object()) && !c->object().destroyed())
                found.push_back(typed);
        }
        return found;
    }

private:
    friend class Object;
    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<Object> object;
    };
    static constexpr std::uint32_t kPersistentTag = 1;

    // Holds the lock for the lifetime of one walk over components; walks nest.
    class Walk {
    public:
        explicit Walk(World& world) noexcept : world_(world) { ++world_.walkDepth_; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk() { --world_.walkDepth_; }

    private:
        World& world_;
    };

    ObjectId allocate(std::string name);
    void registerComponent(Object& owner, std::unique_ptr<Component> component);
    ObjectId copyTree(ObjectId source, ObjectId parent, bool isRoot);
    void markDestroyed(Object& object);
    // Wakes the waiting components from index `first` on, only those under `within` if given.
    void flushAwakeFrom(std::size_t first, ObjectId within);
    [[nodiscard]] bool isWithin(const Object& object, ObjectId root) const;
    void free(ObjectId id);
    void destroyNow(const std::vector<ObjectId>& ids);
    void setTagRecursive(Object& object, std::uint32_t tag, bool isTemplate);
    void detachFromParent(Object& object);
    [[nodiscard]] ObjectId findByName(ObjectId from, std::string_view name, bool includeInactive) const;
    [[nodiscard]] bool updatable(const Component& c) const;

    Engine& engine_;
    Services services_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<ObjectId> roots_;
    std::vector<Component*> components_;  // creation order
    std::vector<Component*> framed_;      // the ones whose class has a Start or an Update, same order
    std::vector<Component*> pendingAwake_;
    std::vector<ObjectId> pendingDestroy_;
    std::size_t liveCount_ = 0;
    std::uint32_t activeTag_ = 2;
    std::uint32_t stagedTag_ = 0;
    std::uint32_t creationTag_ = 2;
    std::uint32_t nextTag_ = 3;
    int flushDepth_ = 0;
    int walkDepth_ = 0;
    std::uint64_t structureVersion_;
    std::uint64_t settledAt_ = 0;  // the version after the last full wake that left nothing to wake
};

}  // namespace ck
