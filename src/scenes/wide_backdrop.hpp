// A background picture that keeps its proportions on every screen. On a portrait canvas it is the
// portrait picture covering the canvas; on a landscape one its wide version (<sprite>_wide, made
// by tools/art/title_wide and tools/art/level_wide) at the canvas's height, centred, its sides
// cropped, so nothing drawn on it is pulled flat. It follows the canvas whenever the screen's
// shape changes.
#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/color.hpp"

namespace ck::scenes {

inline constexpr Vec2 kWideArt{3200, 1280};  // the size of every wide background

// The wide picture's size that covers a landscape canvas, keeping its proportions.
[[nodiscard]] Vec2 wideCover(Vec2 canvas) noexcept;

// As ui::backdrop: under parent, which sits at the canvas's top-left corner (origin {0, 0}) or at
// its centre (origin {0.5, 0.5}), somewhere below a canvas root with the scene's ScreenAnchors.
ObjectId wideBackdrop(World& world, ObjectId parent, std::string name, std::string sprite, Vec2 origin = {},
                      Color color = kWhite);

}  // namespace ck::scenes
