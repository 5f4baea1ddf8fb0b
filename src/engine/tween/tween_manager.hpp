// Tweens of object transforms, picture colours and fills, and counters. (Being written.)
#pragma once

namespace ck {

class World;

class TweenManager {
public:
    explicit TweenManager(World& world) : world_(world) {}
    void update(float dt);

private:
    World& world_;
};

}  // namespace ck
