// The title picture behind the boot screen and the title overlay. On a portrait canvas it is the
// portrait picture covering the canvas; on a landscape one the wide picture (bg_title_wide, made
// by tools/art/title_wide) at the canvas's height, centred, its sides cropped, so its crates keep
// their shape on every screen. It follows the canvas whenever the screen's shape changes.
#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/screen.hpp"

namespace ck::scenes {

inline constexpr Vec2 kWideTitleArt{3200, 1280};

// The wide picture's size that covers a landscape canvas, keeping its proportions.
[[nodiscard]] Vec2 wideTitleCover(Vec2 canvas) noexcept;

// Made under the canvas root (which carries the scene's ScreenAnchors).
ObjectId titleBackdrop(World& world, ObjectId canvas, std::string name);

}  // namespace ck::scenes
