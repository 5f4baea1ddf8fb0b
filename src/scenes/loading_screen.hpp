// The loading screens a scene's loader (LoadScene) shows while the next scene loads, and the
// progress bar of the shared look that they and the boot screen use.
//
// A loader's first child is its loading screen, hidden until a load starts and never hidden
// again (it goes with its scene). Build the loader last under the canvas so that its screen is
// drawn over, and takes the touches of, everything else in the scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "engine/runtime/engine.hpp"

namespace ck::scenes {

// A picture a scene draws and the design size it is drawn at.
struct PictureUse {
    std::string sprite;
    Vec2 size;
};

// Adds a background job to build that decodes the pictures ahead of their first draw, at the
// size they will be drawn. Without a renderer (headless runs, tests) it adds nothing.
void preloadPictures(SceneBuild& build, Engine& engine, std::vector<PictureUse> pictures);

// What the loading screens draw, for scenes that hold a loader.
[[nodiscard]] std::vector<PictureUse> loadingScreenPictures();

// A bar 500×40 design units centred at `centre`: a progress_bg track carrying a ProgressBar,
// whose fill is the child "fill" (progress_fill, filled from the left). Starts empty.
ObjectId progressBar(World& world, ObjectId parent, std::string name, Vec2 centre);

// Under canvas: the object "LoadScene" with its full-screen loading screen ("loadingScreen": a
// backdrop that takes every touch, a crate, "Loading…" and the bar "loadingBar") as first child.
ObjectId addLoader(World& world, ObjectId canvas);

// The boot screen's variant: the loading screen only takes the touches and shows "Loading…" at
// captionAt; the loader's bar is sharedBar, the one the boot timer has already filled part way.
ObjectId addLoader(World& world, ObjectId canvas, ObjectId sharedBar, Vec2 captionAt);

}  // namespace ck::scenes
