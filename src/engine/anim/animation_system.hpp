// Advances every skeletal animation player once per frame. (Being written.)
#pragma once

namespace ck {

class World;

class AnimationSystem {
public:
    explicit AnimationSystem(World& world) : world_(world) {}
    void update(float dt);

private:
    World& world_;
};

}  // namespace ck
