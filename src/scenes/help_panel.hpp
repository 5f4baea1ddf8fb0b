// The controls help panel panelHelp of both scenes: one row per desktop control (key, then what
// it does), closed by btHelpClose or the Back key, and the round btHelp button (icon_help) that
// opens it. The panel's HelpPanel component sits on the always-active object "HelpPanel".
#pragma once

#include <functional>

#include "engine/runtime/engine.hpp"
#include "scenes/ui_kit.hpp"

namespace ck::scenes {

// Build it after the panels it may cover (the pause panel) and before the loading screen.
ObjectId buildHelpPanel(World& world, ObjectId canvas);
ObjectId helpButton(World& world, ObjectId parent, ui::Placement at);
// What btHelp does, for a button built by another builder.
[[nodiscard]] std::function<void()> openHelp();

}  // namespace ck::scenes
