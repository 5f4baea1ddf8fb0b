// Which object a pointer at a point in design units would touch.
//
// Candidates are the objects active in the hierarchy whose enabled Image has raycastTarget set,
// in draw order (World::visitActive: later is on top, so the last one containing the point
// wins). An object's hit area is its rectangle (Object::size centred on its position) taken
// through its world matrix, so rotation and scale count; an object with no size, or scaled to
// nothing, is never hit; a pressed Button is hit at its unpressed size. An enabled RectMask clips
// the hits of its object's descendants to its object's rectangle.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ck {

class Component;
class World;

// True when point (world space) lies in the rectangle of the given size, centred on the origin
// of the space that world maps to world space. Edges count as inside.
[[nodiscard]] bool rectContains(const Affine2& world, Vec2 size, Vec2 point) noexcept;

// Finds the topmost raycast target. Keeps what it learns about component classes and its
// scratch space between calls, so a raycast over a few thousand objects allocates nothing.
class Raycaster {
public:
    // The topmost raycast target at point; null when there is none.
    [[nodiscard]] ObjectId topmost(const World& world, Vec2 point);

private:
    enum Role : std::uint8_t { kNone = 0, kImage = 1, kMask = 2, kButton = 3 };
    struct Frame {
        ObjectId id;
        Affine2 matrix;
    };
    [[nodiscard]] std::uint8_t roleOf(const Component& component);

    std::vector<std::pair<const std::type_info*, std::uint8_t>> roles_;
    std::vector<Frame> chain_;
};

}  // namespace ck
