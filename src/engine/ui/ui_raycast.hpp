// Which object a pointer at a point in design units would touch.
//
// Candidates are the objects active in the hierarchy whose enabled Image has raycastTarget set,
// in draw order (World::visitActive: later is on top, so the last one containing the point
// wins). An object's hit area is its rectangle (Object::size centred on its position) taken
// through its world matrix, so rotation and scale count; an object with no size, or scaled to
// nothing, is never hit. An enabled RectMask clips the hits of its object's descendants to its
// object's rectangle.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ck {

class World;

// True when point (world space) lies in the rectangle of the given size, centred on the origin
// of the space that world maps to world space. Edges count as inside.
[[nodiscard]] bool rectContains(const Affine2& world, Vec2 size, Vec2 point) noexcept;

// The topmost raycast target at point; null when there is none.
[[nodiscard]] ObjectId raycastTopmost(const World& world, Vec2 point);

}  // namespace ck
