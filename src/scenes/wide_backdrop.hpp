// A background picture that keeps its proportions on every screen. A portrait canvas takes the
// portrait picture, a landscape one its wide version (<sprite>_wide, made by tools/art/title_wide
// and tools/art/level_wide); either is scaled to cover the canvas, centred, and what overflows is
// cropped, so nothing drawn on it is pulled tall or flat. It follows the canvas whenever the
// screen's shape changes.
#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/color.hpp"

namespace ck::scenes {

inline constexpr Vec2 kPortraitArt{720, 1280};  // the size of every portrait background
inline constexpr Vec2 kWideArt{3200, 1280};     // the size of every wide background

// The size of a picture of art's proportions that covers the canvas: the larger of the two
// scales that fit it, so one axis fits exactly and the other overflows.
[[nodiscard]] Vec2 coverSize(Vec2 art, Vec2 canvas) noexcept;

// As ui::backdrop: under parent, which sits at the canvas's top-left corner (origin {0, 0}) or at
// its centre (origin {0.5, 0.5}), somewhere below a canvas root with the scene's ScreenAnchors.
ObjectId wideBackdrop(World& world, ObjectId parent, std::string name, std::string sprite, Vec2 origin = {},
                      Color color = kWhite);

}  // namespace ck::scenes
