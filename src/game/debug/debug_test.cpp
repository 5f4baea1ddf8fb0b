/*
 * Exposes the debug button's handler to messages by name, so call("bt", ...) does the same as a
 * press.
 */
#include "game/debug/debug_test.hpp"

#include "engine/runtime/engine.hpp"

namespace ck {

ObjectId Test::bt() {
    World& world = object().world();
    const ObjectId parent = world.find("upgradeTrans");
    if (world.get(upgrade) == nullptr || world.get(parent) == nullptr) return {};
    return world.instantiate(upgrade, parent);
}

bool Test::call(std::string_view method, std::string_view argument) {
    (void)argument;
    if (method != "bt") return false;
    (void)bt();
    // True means the name was recognised, even if bt() made no panel.
    return true;
}

}  // namespace ck
