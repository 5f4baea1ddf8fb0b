/*
 * Clicks on-screen buttons on behalf of a key press. pressFirstReachable resolves each name
 * through reachableButton, which needs an interactable Button and then has reachableAtCentre cast
 * a UI ray at the control's position. The first name to pass gets the click, and the names after
 * it are not looked at.
 */
#include "game/input/main_button.hpp"

#include "engine/ui/button.hpp"

namespace ck {

bool reachableAtCentre(Engine& engine, ObjectId control) {
    const World& world = engine.world();
    const Object* object = world.get(control);
    if (object == nullptr || !object->activeInHierarchy()) return false;
    // The control, or a picture or caption on it, is what the pointer would hit.
    for (ObjectId hit = engine.ui().raycast(world.worldPosition(control)); hit;) {
        if (hit == control) return true;
        const Object* o = world.get(hit);
        // Climbing to the parent lets a hit on a caption lead back to its button; an empty id ends
        // the loop.
        hit = o != nullptr ? o->parent() : ObjectId{};
    }
    return false;
}

ObjectId reachableButton(Engine& engine, std::string_view name) {
    const ObjectId id = engine.world().find(name);
    Object* object = engine.world().get(id);
    const Button* button = object != nullptr ? object->getComponent<Button>() : nullptr;
    if (button == nullptr || !button->interactable() || !reachableAtCentre(engine, id)) return {};
    return id;
}

bool pressFirstReachable(Engine& engine, std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
        const ObjectId id = reachableButton(engine, name);
        if (!id) continue;
        engine.world().at(id).getComponent<Button>()->click();
        return true;
    }
    return false;
}

}  // namespace ck
