/*
 * Builds the free-gold panels around a FreeGemControl and the template of the upgrade celebration.
 * For free gold the control is created first, then each panel's ids are stored in it and its
 * buttons are bound to its methods through onFreeGold; the panels and the sparkle end up inactive.
 * The upgrade template stores its animated parts in an UpgradeControl and leaves them squashed
 * flat or inactive, ready to be revealed.
 */
#include "scenes/reward_panels.hpp"

#include <functional>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component_ref.hpp"
#include "engine/ui/cover_canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/rewards/free_gem_control.hpp"
#include "game/rewards/upgrade_control.hpp"
#include "scenes/ui_kit.hpp"

namespace ck::scenes {

namespace {

constexpr Vec2 kSmallWindow{600, 440};

void outline(World& world, ObjectId label) {
    world.at(label).getComponent<Text>()->outlineColor = ui::kTextDark;
}

// Shown and hidden at once: the reward panels never pop.
ui::Panel openedPanel(World& world, ObjectId canvas, std::string name, std::string title) {
    ui::Panel panel =
        ui::panel(world, canvas, std::move(name), std::move(title), {{0, 0}, kSmallWindow}, true);
    // Window scale and content are put in their fully open state here, so switching the root on or
    // off is enough to show or hide the whole panel.
    world.at(panel.window).transform.localScale = {1, 1, 1};
    world.at(panel.content).setActive(true);
    return panel;
}

// Binds a button to one FreeGemControl method. The control is looked up again at each press, so a
// press after it is gone does nothing, not even the click sound.
std::function<void()> onFreeGold(FreeGemControl& free, void (FreeGemControl::*operation)()) {
    return [ref = ComponentRef<FreeGemControl>(&free), operation] {
        if (FreeGemControl* live = ref.get()) {
            live->AudioClick();
            (live->*operation)();
        }
    };
}

ObjectId amount(World& world, ObjectId content, const std::string& name) {
    // The coin's name comes from the label's: "textFreeGold" gives "textFreeGoldCoin".
    ui::image(world, content, name + "Coin", "coin", {{-70, -10}, {72, 72}});
    const ObjectId label = ui::label(world, content, name, "0", {{40, -10}, {160, 70}}, 60, ui::kTextGold);
    outline(world, label);
    return label;
}

}  // namespace

FreeGemControl& buildFreeGold(World& world, ObjectId canvas) {
    // The control must exist before the panels, because their button actions take a reference to
    // it.
    const ObjectId holder = world.create("FreeGemControl", canvas);
    auto& sound = world.at(holder).addComponent<AudioSource>();
    sound.voiceName = "freeGold";
    sound.clip = AudioClip("item_collect");
    FreeGemControl& free = world.at(holder).addComponent<FreeGemControl>();

    const ui::Panel single = openedPanel(world, canvas, "panelFreeGold", "Free gold");
    free.PopUp = single.root;
    free.textgold = amount(world, single.content, "textFreeGold");
    ui::captionButton(world, single.content, "btFreeGoldGet", "Collect", {{-140, 120}, {240, 86}}, false,
                      onFreeGold(free, &FreeGemControl::Get));
    // The id is kept so that the video icon can be made a child of the button and follow it.
    const ObjectId triple =
        ui::captionButton(world, single.content, "btFreeGoldX3", "x3", {{140, 120}, {240, 86}}, true,
                          onFreeGold(free, &FreeGemControl::X3Video));
    ui::image(world, triple, "video", "icon_video", {{-70, -4}, {44, 44}});

    const ui::Panel tripled = openedPanel(world, canvas, "panelFreeGoldX3", "Triple gold!");
    free.PopUpX3 = tripled.root;
    free.textgoldX3 = amount(world, tripled.content, "textFreeGoldX3");
    ui::captionButton(world, tripled.content, "btFreeGoldGetX3", "Collect", {{0, 120}, {280, 90}}, true,
                      onFreeGold(free, &FreeGemControl::GetX3));

    // The sparkle hangs from the canvas, not from a panel, so hiding a panel does not hide it and
    // it needs its own setActive.
    free.effectStar = ui::image(world, canvas, "freeGoldSparkle", "fx_sparkle", {{252, 592}, {64, 64}});
    world.at(free.effectStar).setActive(false);
    world.at(free.PopUp).setActive(false);
    world.at(free.PopUpX3).setActive(false);
    return free;
}

ObjectId buildUpgradeTemplate(World& world) {
    const ObjectId root = world.createTemplate("upgradePanel");
    auto& upgrade = world.at(root).addComponent<UpgradeControl>();

    // Creation order sets child order: the backdrop has to come before the body to be child 0.
    const ObjectId dim = ui::image(world, root, "upgradeDim", "dim", {{0, 0}, kDesignCanvas});
    world.at(dim).getComponent<Image>()->raycastTarget = true;
    world.at(dim).addComponent<CoverCanvas>();

    // Starts low and hops up into the middle.
    const ObjectId body = world.create("upgradeBody", root);
    world.at(body).transform.localPosition = {0, 420, 0};
    // Created first to be the body's child 0, and so drawn behind the window and everything after
    // it.
    ui::image(world, body, "upgradeGlow", "fx_sparkle", {{0, -120}, {420, 420}});
    // Y grows downwards. Centred at 60 and 440 high, the window runs from -160 to 280, so the
    // ribbon at -150 straddles its top edge and the button at 190 stays inside.
    ui::image(world, body, "upgradeWindow", "panel_small", {{0, 60}, kSmallWindow});

    upgrade.topTextRed = ui::image(world, body, "upgradeRibbon", "btn_wide_primary", {{0, -150}, {420, 110}});
    outline(world,
            ui::label(world, upgrade.topTextRed, "upgradeTitle", "Level up!", {{0, -6}, {360, 64}}, 52));
    // Zero width keeps the ribbon out of sight while active; its title is a child and is squashed
    // with it.
    world.at(upgrade.topTextRed).transform.localScale = {0, 1, 1};

    upgrade.bone = ui::image(world, body, "upgradeMedal", "star_full", {{0, -10}, {150, 150}});
    world.at(upgrade.bone).transform.localScale = {0, 1, 1};
    upgrade.rock = ui::label(world, body, "upgradeText", "Your keeper grows stronger", {{0, 100}, {500, 50}},
                             34, ui::kTextLight);
    // Flat in height rather than width, and inactive as well: the text shows only once it is both
    // activated and given a Y scale.
    world.at(upgrade.rock).transform.localScale = {1, 0, 1};
    world.at(upgrade.rock).setActive(false);

    // Wired by each copy to itself when it wakes.
    upgrade.btGreat = ui::captionButton(world, body, "btUpgradeGreat", "Great!", {{0, 190}, {280, 90}}, true);
    upgrade.btX = ui::iconButton(world, body, "btUpgradeClose", "icon_close", {{248, -135}, {78, 78}});
    world.at(upgrade.btX).setActive(false);
    return root;
}

}  // namespace ck::scenes
