// A settings row shared by the title's settings panel and the pause panel: a caption and a switch
// over a saved value (bt<Name>, its caption <name>Label).
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "engine/runtime/engine.hpp"
#include "game/progress/game_data.hpp"

namespace ck::scenes {

inline constexpr float kSwitchHeight = 64;

// The switch flips the saved value, then runs afterToggle (a click sound, a new layout).
ObjectId savedSwitch(World& world, ObjectId parent, const std::string& name, const std::string& caption, float y,
                     std::string GameData::*key, std::function<void()> afterToggle);

struct SwitchRow {
    const char* name;  // the switch is bt<Name>
    const char* caption;
    std::string GameData::*key;
};

// How the board's controls sit and how the game shows itself: the same rows, in this order, on the
// title's settings panel and on the pause panel.
inline const std::array<SwitchRow, 4> kDisplaySwitches{{
    {"largeControls", "Large controls", &GameData::largeControls},
    {"leftHanded", "Left-handed", &GameData::leftHanded},
    {"highContrast", "High contrast", &GameData::highContrast},
    {"reducedMotion", "Reduced motion", &GameData::reducedMotion},
}};

// One savedSwitch per row, at the row centres ys (as many as rows). The saved-data service puts the
// new value into effect in the same frame.
void displaySwitches(World& world, ObjectId parent, std::span<const float> ys, std::function<void()> afterToggle);

}  // namespace ck::scenes
