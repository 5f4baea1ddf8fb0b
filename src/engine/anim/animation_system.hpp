// Advances every live skeletal animation player once per frame, after the tweens. Players
// register themselves when they wake and leave when destroyed, so a frame costs one step per
// player rather than a scan of the world.
#pragma once

#include <cstddef>
#include <vector>

namespace ck {

class SkeletonAnimation;
class World;

class AnimationSystem {
public:
    explicit AnimationSystem(World& world) : world_(world) {}
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void add(SkeletonAnimation& player);
    void remove(SkeletonAnimation& player);
    [[nodiscard]] std::size_t playerCount() const noexcept;
    // Whether any player that update() would advance has a pose that still changes.
    [[nodiscard]] bool moving() const;

    // Skips players that are disabled, inactive in the hierarchy or being destroyed.
    void update(float dt);

private:
    [[nodiscard]] bool advances(const SkeletonAnimation* player) const;

    World& world_;
    std::vector<SkeletonAnimation*> players_;  // null = removed during an update
    bool updating_ = false;
};

}  // namespace ck
