/*
 * Keeps one mark handle per box index and creates the picture object lazily, parented to the box.
 * Handles are looked up in the world on each call, so a mark that is gone counts as not shown and
 * can be made again.
 */
#include "game/level_scene/box_marks.hpp"

#include <utility>

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/image.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_setup.hpp"

namespace ck {

BoxMarks::BoxMarks(std::string name, std::string picture, Vec2 side)
    : sprite(std::move(picture)), size(side), name_(std::move(name)) {}

bool BoxMarks::shown(const Component& owner, std::size_t index) const {
    if (index >= marks_.size()) return false;
    const Object* mark = owner.engine().world().get(marks_[index]);
    return mark != nullptr && mark->activeSelf();
}

void BoxMarks::show(const Component& owner, std::size_t index, bool on) {
    World& world = owner.engine().world();
    if (marks_.size() <= index) marks_.resize(index + 1);
    Object* mark = world.get(marks_[index]);
    if (mark == nullptr) {
        // Hiding a mark that does not exist creates nothing, which lets hideAll go through show
        // for every slot.
        if (!on) return;
        const GameControl* control = liveInstance(GameControl::Instance);
        const GameSetup* box =
            control != nullptr && index < control->listBox.size() ? control->listBox[index].get() : nullptr;
        if (box == nullptr) return;
        marks_[index] = world.create(name_, box->objectId());
        mark = &world.at(marks_[index]);
        // Size and sprite are read only here, so changing them later leaves existing marks as they
        // are.
        mark->size = size;
        mark->addComponent<Image>().sprite = sprite;
    }
    mark->setActive(on);
}

void BoxMarks::hideAll(const Component& owner) {
    for (std::size_t i = 0; i < marks_.size(); ++i) show(owner, i, false);
}

}  // namespace ck
