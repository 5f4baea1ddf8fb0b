// The keyboard's way onto panels: a control counts as reachable only while a finger at its
// centre would touch it (active, topmost under the pointer, and for a button interactable), so an
// open panel, the hint overlay or the loading screen stops the keys exactly as it stops touches.
//
// pressFirstReachable is the Enter key's table: given the main buttons of every panel a scene
// can show, it clicks the first one that is reachable and reports whether it clicked one. Since a
// covered button is never reachable, whichever panel is on top wins whatever the table's order.
#pragma once

#include <span>
#include <string_view>

#include "engine/runtime/engine.hpp"

namespace ck {

[[nodiscard]] bool reachableAtCentre(Engine& engine, ObjectId control);
// The named object (active ones only), if it holds an interactable Button that is reachable.
[[nodiscard]] ObjectId reachableButton(Engine& engine, std::string_view name);
bool pressFirstReachable(Engine& engine, std::span<const std::string_view> names);

}  // namespace ck
