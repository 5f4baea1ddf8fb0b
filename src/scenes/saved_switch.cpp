/*
 * Builds settings rows, each a caption beside a switch bound to one GameData string through a
 * member pointer. displaySwitches lays out the fixed table of display settings by calling
 * savedSwitch once per row.
 */
#include "scenes/saved_switch.hpp"

#include <cctype>

#include "engine/core/assert.hpp"
#include "engine/ui/button.hpp"
#include "game/progress/setting_switch.hpp"
#include "scenes/ui_kit.hpp"

namespace ck::scenes {

ObjectId savedSwitch(World& world, ObjectId parent, const std::string& name, const std::string& caption, float y,
                     std::string GameData::*key, std::function<void()> afterToggle) {
    std::string control = "bt" + name;
    // Capitalises the first letter after "bt": "largeControls" becomes "btLargeControls". The name
    // must not be empty. The cast is needed because toupper is undefined for negative char values.
    control[2] = static_cast<char>(std::toupper(static_cast<unsigned char>(control[2])));
    ui::label(world, parent, name + "Label", caption, {{-80, y}, {300, 56}}, 36, ui::kTextLight,
              TextAlign::Left);
    const ObjectId id = ui::button(world, parent, control, "switch_on", {{150, y}, {120, kSwitchHeight}}, {});
    world.at(id).addComponent<SettingSwitch>().key = key;
    // Added after the button is created because the listener needs its id. It holds the world by
    // reference, so the world must outlive the button.
    world.at(id).getComponent<Button>()->addListener([&world, id, after = std::move(afterToggle)] {
        Object* self = world.get(id);
        if (SettingSwitch* s = self != nullptr ? self->getComponent<SettingSwitch>() : nullptr) s->Toggle();
        // Runs after the toggle, and even when the switch was not found.
        if (after) after();
    });
    return id;
}

void displaySwitches(World& world, ObjectId parent, std::span<const float> ys, std::function<void()> afterToggle) {
    CK_ASSERT(ys.size() == kDisplaySwitches.size(), "one row centre per display switch");
    // The second bound keeps ys[i] in range even where the assert does not stop the program.
    for (std::size_t i = 0; i < kDisplaySwitches.size() && i < ys.size(); ++i) {
        const SwitchRow& row = kDisplaySwitches[i];
        savedSwitch(world, parent, row.name, row.caption, ys[i], row.key, afterToggle);
    }
}

}  // namespace ck::scenes
