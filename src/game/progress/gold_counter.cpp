#include "game/progress/gold_counter.hpp"

#include "engine/runtime/engine.hpp"
#include "game/scene_access.hpp"

namespace ck {

TweenHandle countGold(Component& owner, std::int32_t& myScore, ObjectId text, std::int32_t to) {
    // Capturing owner and its field is safe: the tween is owned by owner's object and is killed
    // with it, before either could dangle.
    return owner.engine().tweens().counter(owner.objectId(), myScore, to, kGoldCountSeconds,
                                           [&owner, &myScore, text](int value) {
                                               myScore = value;
                                               scene::setNumber(owner, text, value);
                                           });
}

}  // namespace ck
