#include "engine/tween/tween_manager.hpp"

namespace ck {

void TweenManager::update(float dt) { (void)dt; (void)world_; }

}  // namespace ck
