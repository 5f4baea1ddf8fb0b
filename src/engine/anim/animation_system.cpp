#include "engine/anim/animation_system.hpp"

namespace ck {

void AnimationSystem::update(float dt) { (void)dt; (void)world_; }

}  // namespace ck
