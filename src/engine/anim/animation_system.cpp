/*
 * Keeps a list of borrowed player pointers and steps those that are enabled and whose object is
 * live and active. Removal during a step only blanks the slot, and the sweep at the end of
 * update() closes the gaps, so the other methods have to expect null entries.
 */
#include "engine/anim/animation_system.hpp"

#include <algorithm>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/world.hpp"

namespace ck {

void AnimationSystem::add(SkeletonAnimation& player) {
    // A second add of the same player is ignored; listed twice, it would run at double speed.
    if (std::find(players_.begin(), players_.end(), &player) == players_.end()) players_.push_back(&player);
}

void AnimationSystem::remove(SkeletonAnimation& player) {
    const auto found = std::find(players_.begin(), players_.end(), &player);
    if (found == players_.end()) return;
    // Erasing would shift the players still to come in this update.
    if (updating_) {
        *found = nullptr;
    } else {
        players_.erase(found);
    }
}

std::size_t AnimationSystem::playerCount() const noexcept {
    return static_cast<std::size_t>(std::count_if(players_.begin(), players_.end(),
                                                  [](const SkeletonAnimation* p) { return p != nullptr; }));
}

bool AnimationSystem::advances(const SkeletonAnimation* player) const {
    if (player == nullptr || !player->enabled) return false;
    const Object* object = world_.get(player->objectId());
    return object != nullptr && !object->destroyed() && object->activeInHierarchy();
}

bool AnimationSystem::moving() const {
    return std::any_of(players_.begin(), players_.end(),
                       [this](const SkeletonAnimation* p) { return advances(p) && p->moving(); });
}

void AnimationSystem::update(float dt) {
    updating_ = true;
    // Indexed, with the size read anew each round, because an add() during the step may reallocate
    // the list.
    for (std::size_t i = 0; i < players_.size(); ++i) {
        SkeletonAnimation* player = players_[i];
        if (advances(player)) player->advance(dt);
    }
    updating_ = false;
    std::erase(players_, nullptr);
}

}  // namespace ck
