/*
 * Keeps delayed calls and per-frame routines in two lists and runs both from update(), calls
 * first. Entries hold a raw component pointer beside the owner's id, and alive() must pass on that
 * id before update() runs an entry. beginFrame() sets inFrame_ and update() clears it, which
 * decides whether a new routine skips the coming update.
 */
#include "engine/core/scheduler.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"

namespace ck {

bool Scheduler::alive(ObjectId owner) const {
    const Object* object = world_.get(owner);
    return object != nullptr && !object->destroyed();
}

void Scheduler::invoke(Component& target, std::string method, float delay) {
    invokes_.push_back({target.objectId(), &target, std::move(method), delay});
}

void Scheduler::cancelInvokes(const Component& target) {
    std::erase_if(invokes_, [&](const Pending& p) { return p.target == &target; });
}

bool Scheduler::isInvoking(const Component& target, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Pending& p) {
        return p.target == &target && p.method == method && alive(p.owner);
    });
}

void Scheduler::startRoutine(Component& owner, std::function<bool()> step) {
    // A step that is finished after its first run is never stored.
    if (!step()) return;
    routines_.push_back({owner.objectId(), &owner, std::move(step), inFrame_});
}

void Scheduler::stopRoutines(const Component& owner) {
    for (auto& r : routines_) {
        // Emptied, not erased, because update() may be walking the list by index; its final sweep
        // removes the entry.
        if (r.component == &owner) r.step = nullptr;
    }
}

double Scheduler::secondsUntilNextInvoke() const noexcept {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Pending& p : invokes_) soonest = std::min(soonest, static_cast<double>(p.remaining));
    return std::max(0.0, soonest);
}

void Scheduler::update(float dt) {
    // Calls may schedule or cancel others: take the due ones out first, then run them.
    std::vector<Pending> due;
    for (auto& p : invokes_) p.remaining -= dt;
    // Stable, so calls due together run in the order they were scheduled, not by time left.
    auto split = std::stable_partition(invokes_.begin(), invokes_.end(),
                                       [](const Pending& p) { return p.remaining > 0; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(invokes_.end()));
    invokes_.erase(split, invokes_.end());
    for (auto& p : due) {
        // Checked just before each call, as an earlier one may have destroyed this owner.
        if (alive(p.owner)) p.target->call(p.method, {});
    }

    // Routines started by a step land beyond count and first run in the next update.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].startedThisFrame) {
            routines_[i].startedThisFrame = false;
            continue;
        }
        if (!routines_[i].step || !alive(routines_[i].owner)) {
            routines_[i].step = nullptr;
            continue;
        }
        auto step = routines_[i].step;  // the routine may start others and grow the list
        if (!step()) routines_[i].step = nullptr;
    }
    std::erase_if(routines_, [](const Routine& r) { return !r.step; });
    for (auto& r : routines_) r.startedThisFrame = false;
    inFrame_ = false;
}

}  // namespace ck
