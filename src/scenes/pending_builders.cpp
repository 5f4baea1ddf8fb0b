// Builders whose owners have not written them yet: each owner moves its definition into its
// own file and deletes it here. This file goes once it is empty.
#include "scenes/scenes.hpp"

namespace ck::scenes {

ObjectId buildGiftTemplate(World&) { return {}; }
void buildLevelShop(World&, ObjectId, GameManager&) {}
void buildTitleShop(World&, ObjectId, PlayGame&) {}
void buildTitleRewards(World&, ObjectId, PlayGame&) {}

}  // namespace ck::scenes
