// The boot scene (index 0): the title picture, the logo and a bar that the boot timer fills part
// way before it follows the real load of the title scene.
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/text.hpp"
#include "game/platform/load_scene.hpp"
#include "scenes/loading_screen.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_kit.hpp"
#include "scenes/wide_backdrop.hpp"

namespace ck::scenes {

namespace {

constexpr Vec2 kLogoAt{360, 430};
constexpr Vec2 kTaglineAt{360, 660};
constexpr Vec2 kBarAt{360, 740};
constexpr Vec2 kLoadingAt{360, 800};

struct BootObjects {
    ObjectId canvas;
    ObjectId bar;
};

void addPicture(World& world, BootObjects& boot) {
    boot.canvas = ui::canvas(world);
    wideBackdrop(world, boot.canvas, "bg", "bg_title");
    const ObjectId logo = ui::image(world, boot.canvas, "logo", "logo_art", {kLogoAt, {520, 260}});
    ui::pin(world, logo, ui::kPinCentre);
    // The logo art leaves its ribbon empty for the name, centred at (260, 206) of the 520×260 art.
    const ObjectId name =
        ui::label(world, logo, "logoTitle", "Crate Keeper", {{0, 76}, {360, 56}}, 50, ui::kTextLight);
    world.at(name).getComponent<Text>()->outlineColor = ui::kTextDark;
    const ObjectId tagline = ui::label(world, boot.canvas, "caption", "Push every crate home",
                                       {kTaglineAt, {600, 50}}, 34, ui::kTextLight);
    world.at(tagline).getComponent<Text>()->outlineColor = ui::kTextDark;
    ui::pin(world, tagline, ui::kPinCentre);
}

void addBarAndLoader(World& world, BootObjects& boot) {
    boot.bar = progressBar(world, boot.canvas, "bootBar", kBarAt);
    ui::pin(world, boot.bar, ui::kPinCentre);
    const ObjectId control = world.create("LoadSceneControl", boot.canvas);
    world.at(control).addComponent<LoadSceneControl>().slider = boot.bar;
    // One bar for both: the load carries on from where the timer left it.
    addLoader(world, boot.canvas, boot.bar, kLoadingAt);
}

}  // namespace

SceneDefinition bootScene(Engine& engine) {
    return {"boot", [&engine](SceneBuild& build) {
                // Shared by the steps of one build; each load of the scene gets its own.
                auto boot = std::make_shared<BootObjects>();
                World& world = engine.world();
                // No preloading here: the boot screen is drawn the moment it exists, so decoding its
                // pictures ahead would only delay the first frame.
                build.step([&world] { addPersistentServices(world); });
                build.step([&world, boot] { addPicture(world, *boot); });
                build.step([&world, boot] { addBarAndLoader(world, *boot); });
            }};
}

}  // namespace ck::scenes
