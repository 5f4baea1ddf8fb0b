// The template of the floating not-enough-gold notice, owned by the saved-data service.
#include "engine/ui/text.hpp"
#include "game/progress/text_not_gold.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_kit.hpp"

namespace ck::scenes {

ObjectId buildNotGoldTemplate(World& world) {
    const ObjectId root = world.createTemplate("textNotGold");
    // The notice drifts from here to local X 0 before it fades.
    world.at(root).transform.localPosition = {36, 0, 0};
    world.at(root).addComponent<TextNotGold>();
    const ObjectId pill = ui::image(world, root, "notice", "bar_pill", {{0, 0}, {480, 88}});
    ui::image(world, pill, "coin", "coin", {{-190, 0}, {54, 54}});
    const ObjectId words =
        ui::label(world, pill, "noticeText", "Not enough gold", {{28, -2}, {360, 54}}, 38, ui::kTextLight);
    world.at(words).getComponent<Text>()->outlineColor = ui::kTextDark;
    return root;
}

}  // namespace ck::scenes
