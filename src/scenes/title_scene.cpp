// The title scene (index 1): the stage grid under its top bar, the title overlay with the logo
// and the play button, the gold counter, the settings and quit panels, the shop and reward panels
// of their owners, the place of the gift box and of the not-enough-gold notices, and the loader.
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/progress/game_data.hpp"
#include "game/title/paste_level_keys.hpp"
#include "game/title/play_game.hpp"
#include "game/title/watch_best_offer.hpp"
#include "scenes/help_panel.hpp"
#include "scenes/loading_screen.hpp"
#include "scenes/scenes.hpp"
#include "scenes/saved_switch.hpp"
#include "scenes/stage_grid.hpp"
#include "scenes/ui_kit.hpp"
#include "scenes/wide_backdrop.hpp"

namespace ck::scenes {

namespace {

constexpr Vec2 kCentre = kDesignCanvas * 0.5f;
constexpr float kBarY = 66;  // middle of the top bar's face
constexpr Vec2 kSmallWindow{600, 440};
// The tall picture: the small one's border would stretch too far for all its rows.
constexpr Vec2 kSettingWindow{600, 1080};
constexpr float kRateButtonHeight = 86;
constexpr float kCloseInset = 55;  // the close button's centre below the window's top edge

struct TitleObjects {
    ObjectId canvas;
    ObjectId controller;  // carries PlayGame
};

PlayGame& controller(World& world, const TitleObjects& title) {
    return *world.at(title.controller).getComponent<PlayGame>();
}

// A button's action runs after the click sound, as every menu button of the scene does.
std::function<void()> withClick(World& world, ObjectId controllerObject, void (PlayGame::*action)()) {
    return [&world, controllerObject, action] {
        Object* o = world.get(controllerObject);
        PlayGame* title = o != nullptr ? o->getComponent<PlayGame>() : nullptr;
        if (title == nullptr) return;
        title->AudioClick();
        (title->*action)();
    };
}

void outline(World& world, ObjectId label) {
    world.at(label).getComponent<Text>()->outlineColor = ui::kTextDark;
}

void addBackgroundAndController(World& world, TitleObjects& title) {
    title.canvas = ui::canvas(world);
    wideBackdrop(world, title.canvas, "background", "bg_level");
    title.controller = world.create("PlayGame", title.canvas);
    world.at(title.controller).addComponent<PlayGame>();
    world.at(title.controller).addComponent<PasteLevelKeys>();
    world.at(title.controller).addComponent<WatchBestOffer>();
}

void addStageSelect(World& world, TitleObjects& title) {
    PlayGame& play = controller(world, title);
    play.stageIcon = buildStageIconTemplate(world);
    const StageGrid grid = buildStageGrid(world, title.canvas);
    play.stageTrans = grid.content;

    const ObjectId bar = ui::image(world, title.canvas, "gridBar", "top_bar", {{kCentre.x, 75}, {720, 150}});
    ui::pin(world, bar, {{0, 0}, {0.5f, 0}, true, false, true});
    const float y = kBarY - 75;
    // The bar's own controls keep to its left end as it widens.
    constexpr Anchor kBarLeft{{0.5f, 0}, {0, 0}};
    ui::pin(world,
            ui::iconButton(world, bar, "btHome", "icon_home", {{-290, y}, {96, 96}},
                           withClick(world, title.controller, &PlayGame::Home)),
            kBarLeft);
    play.gridTitle = ui::label(world, bar, "gridTitle", "Stages", {{-120, y}, {200, 60}}, 46, ui::kTextLight,
                               TextAlign::Left);
    outline(world, play.gridTitle);
    ui::pin(world, play.gridTitle, kBarLeft);
    ui::pin(world,
            ui::iconButton(world, bar, "btSetting", "icon_settings", {{50, y}, {84, 84}},
                           withClick(world, title.controller, &PlayGame::SettingGame)),
            kBarLeft);
}

void addTitleOverlay(World& world, TitleObjects& title) {
    PlayGame& play = controller(world, title);
    // The picture takes every touch, so the grid underneath cannot be pressed through it.
    play.titleGame = wideBackdrop(world, title.canvas, "titleGame", "bg_title");
    world.at(play.titleGame).getComponent<Image>()->raycastTarget = true;
    const ObjectId logo =
        ui::image(world, play.titleGame, "logo", "logo_art", {{0, 430 - kCentre.y}, {520, 260}});
    // The logo art leaves its ribbon empty for the name, centred at (260, 206) of the 520×260 art.
    outline(world,
            ui::label(world, logo, "gameName", "Crate Keeper", {{0, 76}, {360, 56}}, 50, ui::kTextLight));
    ui::captionButton(world, play.titleGame, "btPlay", "Play", {{0, 900 - kCentre.y}, {300, 100}}, true,
                      withClick(world, title.controller, &PlayGame::StartGame));
    // The music and sound fold-out of the overlay's corner is the rewards' builder's; the full
    // settings panel opens from the grid's bar.
    // In the bottom row between the corner buttons, clear of the crates drawn beside the play button.
    const ObjectId rate =
        ui::captionButton(world, play.titleGame, "btTitleRate", "Rate us", {{0, 1192 - kCentre.y}, {230, 80}},
                          false, withClick(world, title.controller, &PlayGame::Rate));
    ui::pin(world, rate, {{0.5f, 0.5f}, {0.5f, 1}});
    ui::pin(world, helpButton(world, play.titleGame, {{56 - kCentre.x, kBarY - kCentre.y}, {84, 84}}),
            {{0.5f, 0.5f}, {0, 0}, false, false, true});
}

// Drawn over the overlay too, so the gold and the shop are at hand on both screens.
void addGoldBar(World& world, TitleObjects& title) {
    PlayGame& play = controller(world, title);
    const ObjectId bar = world.create("goldBar", title.canvas);
    ui::pin(world, bar, {{0, 0}, {1, 0}, false, false, true});
    const ObjectId pill = ui::image(world, bar, "goldPill", "bar_pill", {{548, kBarY}, {196, 60}});
    ui::image(world, pill, "coin", "coin", {{-72, 0}, {46, 46}});
    play.textCointOutShop =
        ui::label(world, pill, "CoinOutShop", "0", {{18, -2}, {124, 42}}, 34, ui::kTextGold);
    outline(world, play.textCointOutShop);
    ui::iconButton(world, bar, "btShop", "icon_shop", {{672, kBarY}, {84, 84}},
                   withClick(world, title.controller, &PlayGame::InShop));
    // The gift box shows at a random spot around the canvas centre.
    const ObjectId gifts = world.create("GiftTrans", title.canvas);
    world.at(gifts).transform.localPosition = {kCentre.x, kCentre.y, 0};
    ui::pin(world, gifts, ui::kPinCentre);
}

// The click sound of the settings panel's switches.
std::function<void()> clickOf(World& world, const TitleObjects& title) {
    return [&world, controllerObject = title.controller] {
        Object* o = world.get(controllerObject);
        if (PlayGame* play = o != nullptr ? o->getComponent<PlayGame>() : nullptr) play->AudioClick();
    };
}

// A row of the settings panel over a saved value, with the click sound first.
void addSavedSwitch(World& world, const TitleObjects& title, ObjectId parent, const std::string& name,
                    const std::string& caption, float y, std::string GameData::*key) {
    savedSwitch(world, parent, name, caption, y, key, clickOf(world, title));
}

void addSettingPanel(World& world, TitleObjects& title) {
    PlayGame& play = controller(world, title);
    const ui::Panel panel =
        ui::panel(world, title.canvas, "panelSetting", "Settings", {{0, 0}, kSettingWindow});
    play.panelSetting = panel.root;
    play.musicSprite = {"switch_off", "switch_on"};
    play.soundSprite = {"switch_off", "switch_on"};
    // The sound, music and helper switches, the display switches, the unsolvable warning, then the
    // rate button.
    std::vector<float> heights(4 + kDisplaySwitches.size() + 1, kSwitchHeight);
    heights.push_back(kRateButtonHeight);
    const std::vector<float> y = ui::wellRows(panel, heights);
    ui::label(world, panel.content, "musicLabel", "Music", {{-110, y[0]}, {240, 56}}, 40, ui::kTextLight,
              TextAlign::Left);
    play.music = ui::button(world, panel.content, "btMusic", "switch_on", {{150, y[0]}, {120, kSwitchHeight}},
                            withClick(world, title.controller, &PlayGame::BtMusic));
    ui::label(world, panel.content, "soundLabel", "Sound", {{-110, y[1]}, {240, 56}}, 40, ui::kTextLight,
              TextAlign::Left);
    play.sound = ui::button(world, panel.content, "btSound", "switch_on", {{150, y[1]}, {120, kSwitchHeight}},
                            withClick(world, title.controller, &PlayGame::BtSound));
    addSavedSwitch(world, title, panel.content, "tapWalk", "Tap to walk", y[2], &GameData::tapWalk);
    addSavedSwitch(world, title, panel.content, "deadlock", "Stuck box mark", y[3], &GameData::deadlockMark);
    displaySwitches(world, panel.content, std::span(y).subspan(4, kDisplaySwitches.size()),
                    clickOf(world, title));
    addSavedSwitch(world, title, panel.content, "deadlockCheck", "Unsolvable warning", y[4 + kDisplaySwitches.size()],
                   &GameData::deadlockCheck);
    ui::captionButton(world, panel.content, "btRate", "Rate us", {{0, y.back()}, {260, kRateButtonHeight}}, false,
                      withClick(world, title.controller, &PlayGame::Rate));
    ui::iconButton(world, panel.content, "btCloseSetting", "icon_close",
                   {{248, kCloseInset - kSettingWindow.y / 2}, {78, 78}},
                   withClick(world, title.controller, &PlayGame::ClosePanelSetting));
}

void addQuitPanel(World& world, TitleObjects& title) {
    PlayGame& play = controller(world, title);
    const ui::Panel panel =
        ui::panel(world, title.canvas, "PanelQuit", "Leaving?", {{0, 0}, kSmallWindow}, true);
    // Shown and hidden at once, never popped: its window stays open and its content shown.
    world.at(panel.window).transform.localScale = {1, 1, 1};
    world.at(panel.content).setActive(true);
    play.PanelQuit = panel.root;
    ui::label(world, panel.content, "quitText", "Do you want to quit the game?", {{0, -10}, {520, 60}}, 36,
              ui::kTextLight);
    ui::captionButton(world, panel.content, "btQuitYes", "Quit", {{-140, 120}, {240, 86}}, false,
                      withClick(world, title.controller, &PlayGame::QuitYes));
    ui::captionButton(world, panel.content, "btQuitNo", "Stay", {{140, 120}, {240, 86}}, true,
                      withClick(world, title.controller, &PlayGame::QuitNo));
}

// Opened by a long press on a completed stage's icon.
void addWatchBestPanel(World& world, const TitleObjects& title) {
    WatchBestOffer& offer = *world.at(title.controller).getComponent<WatchBestOffer>();
    const ui::Panel panel =
        ui::panel(world, title.canvas, "panelWatchBest", "Best run", {{0, 0}, kSmallWindow}, true);
    offer.panel = panel.root;
    offer.textStage = ui::label(world, panel.content, "textWatchStage", "", {{0, -60}, {520, 56}}, 40, ui::kTextLight);
    offer.textRun = ui::label(world, panel.content, "textWatchRun", "", {{0, 10}, {520, 50}}, 30, ui::kTextGold);
    auto on = [&world, controllerObject = title.controller](void (WatchBestOffer::*action)()) {
        return [&world, controllerObject, action] {
            Object* o = world.get(controllerObject);
            if (WatchBestOffer* target = o != nullptr ? o->getComponent<WatchBestOffer>() : nullptr) (target->*action)();
        };
    };
    offer.watch = ui::captionButton(world, panel.content, "btWatchBest", "Watch", {{-140, 120}, {240, 86}}, true,
                                    on(&WatchBestOffer::Watch));
    ui::captionButton(world, panel.content, "btCloseWatchBest", "Close", {{140, 120}, {240, 86}}, false,
                      on(&WatchBestOffer::Close));
}

void addNoticesAndLoader(World& world, TitleObjects& title) {
    // Over the panels, since the shop is where gold runs short.
    world.at(world.create("notgold", title.canvas)).transform.localPosition = {kCentre.x, 560, 0};
    addLoader(world, title.canvas);
}

std::vector<PictureUse> titlePictures() {
    std::vector<PictureUse> pictures{
        {"bg_title", kDesignCanvas},
        {"bg_level", kDesignCanvas},
        {"logo_art", {520, 260}},
        {"top_bar", {720, 150}},
        {"stage_locked", {120, 120}},
        {"stage_open", {120, 120}},
        {"stage_done", {120, 120}},
        {"star_full", {38, 38}},
        {"star_empty", {38, 38}},
        {"btn_round", {110, 110}},
        {"btn_wide_primary", {300, 100}},
        {"bar_pill", {196, 60}},
        {"coin", {46, 46}},
    };
    for (PictureUse& use : loadingScreenPictures()) pictures.push_back(std::move(use));
    return pictures;
}

}  // namespace

SceneDefinition titleScene(Engine& engine) {
    return {
        "title", [&engine](SceneBuild& build) {
            // Shared by the steps of one build; each load of the scene gets its own.
            auto title = std::make_shared<TitleObjects>();
            World& world = engine.world();
            preloadPictures(build, engine, titlePictures());
            build.step([&world, title] {
                addPersistentServices(world);
                addBackgroundAndController(world, *title);
            });
            build.step([&world, title] { addStageSelect(world, *title); });
            build.step([&world, title] {
                addTitleOverlay(world, *title);
                addGoldBar(world, *title);
            });
            build.step([&world, title] { buildTitleShop(world, title->canvas, controller(world, *title)); });
            build.step(
                [&world, title] { buildTitleRewards(world, title->canvas, controller(world, *title)); });
            build.step([&world, title] {
                addSettingPanel(world, *title);
                addQuitPanel(world, *title);
                addWatchBestPanel(world, *title);
                buildHelpPanel(world, title->canvas);
                addNoticesAndLoader(world, *title);
            });
        }};
}

}  // namespace ck::scenes
