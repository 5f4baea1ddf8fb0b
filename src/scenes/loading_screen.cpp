/*
 * Builds the object trees of two forms of loading screen, the bar that shows progress, and a job
 * that decodes pictures early. Both addLoader overloads make the loader through loaderObject, hang
 * a touchBlocker under it, point its slider at a bar and leave the screen inactive. They differ in
 * the bar: one builds its own under the screen, the other takes a bar the caller already has.
 * preloadPictures stands apart from the trees and only queues work on a SceneBuild.
 */
#include "scenes/loading_screen.hpp"

#include <cmath>
#include <utility>

#include "engine/assets/picture_preloader.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/progress_bar.hpp"
#include "game/platform/load_scene.hpp"
#include "scenes/ui_kit.hpp"
#include "scenes/wide_backdrop.hpp"

namespace ck::scenes {

namespace {

constexpr Vec2 kBarSize{500, 40};
constexpr const char* kLoadingText = "Loading\u2026";

// Full-screen and invisible unless given a sprite; it is there to take every touch, so a second
// press on whatever started the load cannot start another.
ObjectId touchBlocker(World& world, ObjectId parent, std::string name, std::string sprite) {
    // Decided before the sprite is moved into the call: the order of arguments is the compiler's.
    const Color color = sprite.empty() ? Color{0, 0, 0, 0} : kWhite;
    const ObjectId id = wideBackdrop(world, parent, std::move(name), std::move(sprite), {}, color);
    world.at(id).getComponent<Image>()->raycastTarget = true;
    return id;
}

LoadScene& loaderObject(World& world, ObjectId canvas) {
    return world.at(world.create("LoadScene", canvas)).addComponent<LoadScene>();
}

}  // namespace

void preloadPictures(SceneBuild& build, Engine& engine, std::vector<PictureUse> pictures) {
    // Taken here, on the main thread: the job only talks to the preloader, which is thread-safe.
    PicturePreloader* preloader = engine.picturePreloader();
    if (preloader == nullptr) return;
    // The list is moved into the job and the preloader pointer is copied, so the job refers to
    // nothing on this call's stack. The preloader itself must outlive the job.
    build.background([preloader, pictures = std::move(pictures)] {
        const float scale = preloader->pixelsPerDesignUnit();
        for (const PictureUse& use : pictures) {
            // Design units become whole pixels, rounded to the nearest: at a scale of 1.33 the
            // 140-unit crate asks for 186 (from 186.2).
            preloader->preload(use.sprite, static_cast<int>(std::lround(use.size.x * scale)),
                               static_cast<int>(std::lround(use.size.y * scale)));
        }
    });
}

std::vector<PictureUse> loadingScreenPictures() {
    // The crate's size is repeated in the first addLoader, so change both together or it is
    // decoded at a size it is not drawn at.
    return {{"bg_level", kDesignCanvas},
            {"box", {140, 140}},
            {"progress_bg", kBarSize},
            {"progress_fill", kBarSize}};
}

ObjectId progressBar(World& world, ObjectId parent, std::string name, Vec2 centre) {
    const ObjectId bar = ui::image(world, parent, std::move(name), "progress_bg", {centre, kBarSize});
    const ObjectId fill = ui::image(world, bar, "fill", "progress_fill", {{0, 0}, kBarSize});
    world.at(fill).getComponent<Image>()->fillMethod = FillMethod::Horizontal;
    world.at(fill).getComponent<Image>()->fillAmount = 0;
    // The child is named by string, so this must match the name given to the fill image above.
    world.at(bar).addComponent<ProgressBar>().fillChild = "fill";
    return bar;
}

ObjectId addLoader(World& world, ObjectId canvas) {
    LoadScene& loader = loaderObject(world, canvas);
    const ObjectId screen = touchBlocker(world, loader.objectId(), "loadingScreen", "bg_level");
    ui::image(world, screen, "loadingCrate", "box", {{0, -90}, {140, 140}});
    ui::label(world, screen, "loadingText", kLoadingText, {{0, 60}, {500, 60}}, 44, ui::kTextLight);
    loader.slider = progressBar(world, screen, "loadingBar", {0, 140});
    world.at(screen).setActive(false);
    return loader.objectId();
}

ObjectId addLoader(World& world, ObjectId canvas, ObjectId sharedBar, Vec2 captionAt) {
    LoadScene& loader = loaderObject(world, canvas);
    loader.slider = sharedBar;
    const ObjectId screen = touchBlocker(world, loader.objectId(), "loadingScreen", "");
    // captionAt is measured from the canvas corner but the label from the centre, hence the half
    // canvas taken off: a captionAt of exactly half the canvas gives {0, 0}.
    const ObjectId caption = ui::label(world, screen, "loadingText", kLoadingText,
                                       {captionAt - kDesignCanvas * 0.5f, {500, 60}}, 40, ui::kTextLight);
    world.at(caption).getComponent<Text>()->outlineColor = ui::kTextDark;
    // Hides the caption and the touch blocker only; sharedBar existed before this screen, is not
    // its child, and keeps its own state.
    world.at(screen).setActive(false);
    return loader.objectId();
}

}  // namespace ck::scenes
