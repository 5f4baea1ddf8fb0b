// A settings row shared by the title's settings panel and the pause panel: a caption and a switch
// over a saved value (bt<Name>, its caption <name>Label).
#pragma once

#include <functional>
#include <string>

#include "engine/runtime/engine.hpp"
#include "game/progress/game_data.hpp"

namespace ck::scenes {

inline constexpr float kSwitchHeight = 64;

// The switch flips the saved value, then runs afterToggle (a click sound, a new layout).
ObjectId savedSwitch(World& world, ObjectId parent, const std::string& name, const std::string& caption, float y,
                     std::string GameData::*key, std::function<void()> afterToggle);

}  // namespace ck::scenes
