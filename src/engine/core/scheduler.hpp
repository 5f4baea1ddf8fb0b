// Delayed calls by method name and per-frame routines, both owned by a component: when the
// component's object is destroyed they are dropped, never run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"

namespace ck {

class Component;
class World;

class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}

    // Calls target.call(method, "") after delay seconds of game time.
    void invoke(Component& target, std::string method, float delay);
    void cancelInvokes(const Component& target);
    [[nodiscard]] bool isInvoking(const Component& target, std::string_view method) const;

    // Runs step at once and then once per frame (from the next frame's update on) while it
    // returns true, like a coroutine that yields one frame between steps.
    void startRoutine(Component& owner, std::function<bool()> step);
    void stopRoutines(const Component& owner);

    // Marks the start of a frame: routines started from here on wait for the next frame.
    void beginFrame() noexcept { inFrame_ = true; }
    // Runs what is due; called once per frame after Update.
    void update(float dt);

    [[nodiscard]] bool routinesRunning() const noexcept { return !routines_.empty(); }
    // Game seconds until the earliest delayed call is due; infinity when none waits.
    [[nodiscard]] double secondsUntilNextInvoke() const noexcept;

private:
    struct Pending {
        ObjectId owner;
        Component* target;
        std::string method;
        float remaining;
    };
    struct Routine {
        ObjectId owner;
        Component* component;
        std::function<bool()> step;
        bool startedThisFrame;
    };
    [[nodiscard]] bool alive(ObjectId owner) const;

    World& world_;
    std::vector<Pending> invokes_;
    std::vector<Routine> routines_;
    bool inFrame_ = false;
};

}  // namespace ck
