/*
 * Turns a fixed table of keys and actions into a pop-up on the canvas, and supplies the callback
 * and button that open it. Opening and closing share one helper, which finds the live audio and
 * panel instances at each press, so no callback keeps a reference to either. The component that
 * handles both sits on a separate object and is given the panel's root.
 */
#include "scenes/help_panel.hpp"

#include <array>
#include <string>

#include "engine/core/component_ref.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/audio_control.hpp"
#include "game/help/help_panel.hpp"

namespace ck::scenes {

namespace {

constexpr Vec2 kWindow{620, 1072};
constexpr float kFirstRow = -331;
constexpr float kRowStep = 54;

struct Row {
    const char* keys;
    const char* action;
};

// Fifteen rows put the last at y = -331 + 54 * 14 = 425 and the note under them at 489, its lower
// edge at 511. The window ends at 536, so another row needs a taller window or a smaller step.
constexpr std::array<Row, 15> kRows{{
    {"Arrows / WASD", "Walk and push"},
    {"Z / Backspace", "Undo (hold to repeat)"},
    {"Y / Ctrl+Shift+Z", "Redo (hold to repeat)"},
    {"R twice", "Replay the stage"},
    {"P", "Pause / continue"},
    {"Enter", "Panel's main button"},
    {"Space (hold)", "Hint or replay faster"},
    {"Hold a done stage", "Watch your best run"},
    {"Hint: Next push", "Next push, or solve from here"},
    {"Rewind", "Back to the last solvable spot"},
    {"Escape", "Back / close"},
    {"Ctrl+C", "Copy the moves"},
    {"Ctrl+V", "Play a copied level"},
    {"Mouse wheel", "Scroll the stages"},
    {"F11", "Full screen"},
}};

// The scene's help panel, if it is still there, with the click every button makes.
void onHelp(void (HelpPanel::*action)()) {
    // The two lookups are independent: a missing audio control loses only the sound, and a missing
    // panel only the action.
    if (AudioControl* audio = liveInstance(AudioControl::Instance)) audio->AudioClick();
    if (HelpPanel* help = liveInstance(HelpPanel::Instance)) (help->*action)();
}

}  // namespace

ObjectId buildHelpPanel(World& world, ObjectId canvas) {
    const ui::Panel panel = ui::panel(world, canvas, "panelHelp", "Controls", {{0, 0}, kWindow});
    const ObjectId c = panel.content;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const float y = kFirstRow + kRowStep * static_cast<float>(i);
        const std::string index = std::to_string(i);
        ui::image(world, c, "helpKeyBack" + index, "bar_pill", {{-150, y}, {250, 50}});
        ui::label(world, c, "helpKey" + index, kRows[i].keys, {{-150, y}, {236, 46}}, 28, ui::kTextLight);
        // Starts at x = 130 - 145 = -15, ten units right of the key pill's edge at -25.
        ui::label(world, c, "helpAction" + index, kRows[i].action, {{130, y}, {290, 46}}, 28, ui::kTextLight,
                  TextAlign::Left);
    }
    ui::label(world, c, "helpHold", "Holding a key holds its on-screen control.",
              {{0, kFirstRow + kRowStep * kRows.size() + 10}, {560, 44}}, 26, ui::kTextGold);
    ui::iconButton(world, c, "btHelpClose", "icon_close",
                   {{kWindow.x * 0.5f - 52, -kWindow.y * 0.5f + 55}, {78, 78}},
                   [] { onHelp(&HelpPanel::Close); });

    const ObjectId holder = world.create("HelpPanel");
    world.at(holder).addComponent<HelpPanel>().panel = panel.root;
    return holder;
}

std::function<void()> openHelp() {
    // Captures nothing, so a button may be built before the panel it opens, as the pause panel's
    // is.
    return [] { onHelp(&HelpPanel::Open); };
}

ObjectId helpButton(World& world, ObjectId parent, ui::Placement at) {
    return ui::iconButton(world, parent, "btHelp", "icon_help", at, openHelp());
}

}  // namespace ck::scenes
