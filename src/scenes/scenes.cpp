/*
 * Registers the boot, title and level scenes, building each definition from the engine at
 * registration.
 */
#include "scenes/scenes.hpp"

namespace ck::scenes {

void registerScenes(Engine& engine) {
    engine.scenes().registerScene(kBoot, bootScene(engine));
    engine.scenes().registerScene(kTitle, titleScene(engine));
    engine.scenes().registerScene(kLevel, levelScene(engine));
}

}  // namespace ck::scenes
