// Builders whose owners have not written them yet: each owner moves its definition into its
// own file and deletes it here. This file goes once it is empty.
#include "scenes/scenes.hpp"

namespace ck::scenes {

SceneDefinition bootScene(Engine&) {
    return {"boot", [](SceneBuild&) {}};
}
SceneDefinition titleScene(Engine&) {
    return {"title", [](SceneBuild&) {}};
}
SceneDefinition levelScene(Engine&) {
    return {"level", [](SceneBuild&) {}};
}
void addPersistentServices(World&) {}
void buildBoardTemplates(World&, GameData&) {}
ObjectId buildNotGoldTemplate(World&) { return {}; }
ObjectId buildGiftTemplate(World&) { return {}; }
void buildLevelPanels(World&, ObjectId, GameManager&) {}
void buildLevelShop(World&, ObjectId, GameManager&) {}
void buildTitleShop(World&, ObjectId, PlayGame&) {}
void buildTitleRewards(World&, ObjectId, PlayGame&) {}

}  // namespace ck::scenes
