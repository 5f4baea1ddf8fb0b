// The registration of the game's three scenes, and the builders one scene's data borrows from another.
#pragma once

#include <cstdint>

#include "engine/core/scene_manager.hpp"
#include "engine/runtime/engine.hpp"
#include "game/scene_index.hpp"

namespace ck {

class GameData;
class GameManager;
class PlayGame;

namespace scenes {

void registerScenes(Engine& engine);

[[nodiscard]] SceneDefinition bootScene(Engine& engine);
[[nodiscard]] SceneDefinition titleScene(Engine& engine);
[[nodiscard]] SceneDefinition levelScene(Engine& engine);

// The persistent services every scene holds (a second copy destroys itself when it wakes):
// the saved-data service with the templates it owns, the audio service, the ads bridge agent.
void addPersistentServices(World& world);

// Templates owned by the saved-data service.
void buildBoardTemplates(World& world, GameData& data);  // character, box, wall, goal, floor tiles
[[nodiscard]] ObjectId buildNotGoldTemplate(World& world);
[[nodiscard]] ObjectId buildGiftTemplate(World& world);

// Level scene parts built by their own owners.
void buildLevelPanels(World& world, ObjectId canvas, GameManager& manager);  // pause and end panels
void buildLevelShop(World& world, ObjectId canvas, GameManager& manager);
// Title scene parts built by their own owners.
void buildTitleShop(World& world, ObjectId canvas, PlayGame& title);
void buildTitleRewards(World& world, ObjectId canvas, PlayGame& title);  // settings fold-out, rate, free gold

}  // namespace scenes
}  // namespace ck
