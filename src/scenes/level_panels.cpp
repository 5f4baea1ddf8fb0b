#include "scenes/level_panels.hpp"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component_ref.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "scenes/help_panel.hpp"
#include "scenes/saved_switch.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_kit.hpp"

namespace ck::scenes {

namespace {

using Action = void (GameManager::*)();

// The click sound first, then the action; a manager that is gone (its scene unloading) is left alone.
std::function<void()> wired(GameManager& manager, Action action) {
    return [ref = ComponentRef<GameManager>(&manager), action] {
        if (GameManager* m = ref.get()) {
            m->AudioClick();
            (m->*action)();
        }
    };
}

// A switch control with its caption under it; returns the picture that shows the switch.
ObjectId switchControl(World& world, ObjectId parent, const std::string& name, std::string caption, Vec2 at,
                       const std::string& icon, std::function<void()> onClick) {
    const ObjectId control = ui::iconButton(world, parent, name, icon, {at, {110, 110}}, std::move(onClick));
    ui::label(world, parent, name + "Caption", std::move(caption), {{at.x, at.y + 84}, {180, 44}}, 30);
    return world.findChild(control, "icon");
}

struct Row {
    const char* name;
    const char* caption;
    ObjectId GameManager::*field;
};

}  // namespace

void buildPausePanel(World& world, ObjectId canvas, GameManager& manager) {
    const ui::Panel pause = ui::panel(world, canvas, "panelPause", "Paused", {{0, 0}, {600, 1200}});
    manager.panelPause = pause.root;
    const ObjectId c = pause.content;
    // Three buttons, the row of round switches with their captions, the display switches, then the
    // unsolvable warning.
    constexpr float kButton = 90;
    constexpr float kRoundRow = 160;     // a round switch of 110 and its caption below
    constexpr float kRoundCentre = -25;  // the switch's centre above its row's
    std::vector<float> heights{kButton, kButton, kButton, kRoundRow};
    heights.resize(heights.size() + kDisplaySwitches.size(), kSwitchHeight);
    heights.push_back(kSwitchHeight);  // the unsolvable warning
    const std::vector<float> y = ui::wellRows(pause, heights);
    ui::captionButton(world, c, "btContinue", "Continue", {{0, y[0]}, {320, kButton}}, true,
                      wired(manager, &GameManager::Countinue));
    ui::captionButton(world, c, "btReplay", "Replay", {{0, y[1]}, {320, kButton}}, false,
                      wired(manager, &GameManager::RestartGame));
    ui::captionButton(world, c, "btExit", "Stages", {{0, y[2]}, {320, kButton}}, false,
                      wired(manager, &GameManager::ExitGame));
    // The pictures show "on" until the scene start sets them from the saved switches.
    const float round = y[3] + kRoundCentre;
    manager.music = switchControl(world, c, "btMusic", "Music", {-190, round}, manager.musicSprite[1],
                                  wired(manager, &GameManager::BtMusic));
    manager.sound = switchControl(world, c, "btSound", "Sound", {0, round}, manager.soundSprite[1],
                                  wired(manager, &GameManager::BtSound));
    switchControl(world, c, "btHelp", "Help", {190, round}, "icon_help", openHelp());
    // The board and its controls change at once, behind the panel.
    auto relayout = [&world, canvas, ref = ComponentRef<GameManager>(&manager)] {
        if (GameManager* m = ref.get()) m->AudioClick();
        if (auto* anchors = world.at(canvas).getComponent<ScreenAnchors>()) anchors->relayout();
    };
    displaySwitches(world, c, std::span(y).subspan(4, kDisplaySwitches.size()), relayout);
    savedSwitch(world, c, "deadlockCheck", "Unsolvable warning", y.back(), &GameData::deadlockCheck,
                [ref = ComponentRef<GameManager>(&manager)] {
                    if (GameManager* m = ref.get()) m->AudioClick();
                });
}

void buildEndPanel(World& world, ObjectId canvas, GameManager& manager) {
    const ui::Panel end = ui::panel(world, canvas, "panelEndGame", "Stage clear", {{0, 0}, {600, 800}});
    manager.panelEndGame = end.root;
    const ObjectId c = end.content;

    // An empty star marks each place, so a one-star result still shows what was missed.
    constexpr std::array<Vec2, 3> kStarAt{{{-160, -185}, {0, -215}, {160, -185}}};
    constexpr std::array<float, 3> kStarSide{110, 130, 110};
    for (std::size_t i = 0; i < kStarAt.size(); ++i) {
        const ObjectId slot = ui::image(world, c, "starSlot" + std::to_string(i), "star_empty",
                                        {kStarAt[i], {kStarSide[i], kStarSide[i]}});
        const ObjectId star = ui::image(world, slot, "starEndGame" + std::to_string(i), "star_full",
                                        {{0, 0}, {kStarSide[i], kStarSide[i]}});
        world.at(star).transform.localScale = {0, 0, 0};
        manager.starEndGame[i] = star;
    }

    const std::array<Row, 5> rows{{{"textStage", "Stage", &GameManager::textStage},
                                   {"textMove", "Moves", &GameManager::textMove},
                                   {"textBestMove", "Best", &GameManager::textBestMove},
                                   {"textPush", "Pushes", &GameManager::textPush},
                                   {"textBestPush", "Fewest pushes", &GameManager::textBestPush}}};
    float y = -100;
    for (const Row& row : rows) {
        ui::label(world, c, std::string(row.name) + "Caption", row.caption, {{-110, y}, {260, 50}}, 34,
                  ui::kTextLight, TextAlign::Left);
        manager.*row.field =
            ui::label(world, c, row.name, "0", {{120, y}, {200, 50}}, 36, ui::kTextGold, TextAlign::Right);
        y += 56;
    }

    manager.textBestNews = ui::label(world, c, "textBestNews", "", {{0, y - 10}, {560, 40}}, 26, ui::kTextGold);

    ui::captionButton(world, c, "btNext", "Next stage", {{0, 240}, {320, 90}}, true,
                      wired(manager, &GameManager::NextGame));
    ui::captionButton(world, c, "btReplayEnd", "Replay", {{-190, 335}, {175, 80}}, false,
                      wired(manager, &GameManager::RestartGame));
    manager.watchBest = ui::captionButton(world, c, "btWatchBest", "Watch best", {{0, 335}, {175, 80}}, false,
                                          [ref = ComponentRef<GameManager>(&manager)] {
                                              GameManager* m = ref.get();
                                              GameControl* board = liveInstance(GameControl::Instance);
                                              if (m == nullptr || board == nullptr) return;
                                              m->AudioClick();
                                              board->WatchBest();
                                          });
    ui::captionButton(world, c, "btExitEnd", "Stages", {{190, 335}, {175, 80}}, false,
                      wired(manager, &GameManager::ExitGame));
}

void buildLevelPanels(World& world, ObjectId canvas, GameManager& manager) {
    // The Back key pauses on the end panel too, so the pause panel must lie over it.
    buildEndPanel(world, canvas, manager);
    buildPausePanel(world, canvas, manager);
    // Over the pause panel it opens from.
    buildHelpPanel(world, canvas);
}

}  // namespace ck::scenes
