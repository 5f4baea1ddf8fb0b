// The board piece: its cell, its cached controllers, and the tap that makes it a skill's target.
#include "game/level_scene/game_setup.hpp"

#include "engine/runtime/engine.hpp"
#include "engine/ui/button.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/scene_access.hpp"

namespace ck {

void GameSetup::Awake() {
    if (tapSkill < 0) return;
    // Wired here rather than on the template: a copy shares the template's listeners, and each
    // piece must answer for its own cell.
    if (auto* tap = object().getComponent<Button>()) {
        tap->addListener([self = ComponentRef<GameSetup>(this)] {
            if (GameSetup* piece = self.get()) piece->ClickButton(piece->tapSkill);
        });
    }
}

void GameSetup::Start() {
    CcControl = liveInstance(GameControl::Instance);
    CcManager = liveInstance(GameManager::Instance);
}

void GameSetup::ClickButton(std::int32_t i) {
    GameControl* control = CcControl ? CcControl.get() : liveInstance(GameControl::Instance);
    GameManager* manager = CcManager ? CcManager.get() : liveInstance(GameManager::Instance);
    if (control == nullptr || manager == nullptr) return;
    control->posSkillX = transX;
    control->posSkillY = transY;
    control->gameObjectSkill = this;

    World& world = engine().world();
    Object* mark = world.get(manager->skillImage);
    if (mark != nullptr) {
        world.setWorldPosition(manager->skillImage, world.worldPosition(objectId()));
        mark->setActive(true);
    }
    scene::setInteractable(*this, manager->buttonYes, true);
    if ((i != 0 && i != 1) || mark == nullptr) return;
    const GameControl::SkillMark& look = control->skillMark[static_cast<std::size_t>(i)];
    scene::setSprite(*this, manager->skillImage, look.sprite);
    mark->size = look.size;
    mark->transform.localScale = {manager->scale, manager->scale, 1};
}

}  // namespace ck
