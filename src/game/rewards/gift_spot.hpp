// Where the timed gift box may appear: a place where it covers nothing a finger could mean to
// touch (a board cell, a button, a stage icon), so a tap meant for those never opens the gift.
//
// All rectangles are axis-aligned, in design units (world space), edges included in neither:
// two rectangles that only share an edge do not overlap.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"

namespace ck {

class World;

struct Area {
    Vec2 min;
    Vec2 max;

    [[nodiscard]] float width() const noexcept { return max.x - min.x; }
    [[nodiscard]] float height() const noexcept { return max.y - min.y; }
};

// The area the two rectangles share; 0 when they do not overlap.
[[nodiscard]] float sharedArea(const Area& a, const Area& b) noexcept;

// The rectangles of what a finger could touch: every object active in the hierarchy whose enabled
// picture takes pointer events, within `within`, except the subtree of `except` and surfaces
// larger than `largest` square units (backdrops and touch surfaces that lie under everything).
[[nodiscard]] std::vector<Area> touchTargets(const World& world, ObjectId except, const Area& within,
                                             float largest);

// A spot for a footprint on a grid of candidate centres: the candidates run from centres.min to
// centres.max in steps of `step` on both axes, and the footprint is `footprint` moved by the
// candidate (so it is given around the centre 0, 0).
struct Spot {
    Vec2 centre;
    bool clear;  // the footprint there meets none of the rectangles kept clear
};
// One of the clear candidates, drawn uniformly; with none clear, the candidate whose footprint
// covers the least of them (the first of equals). Nullopt when there is no candidate at all.
[[nodiscard]] std::optional<Spot> chooseSpot(const Area& centres, float step, const Area& footprint,
                                             std::span<const Area> keepClear, Random& random);

}  // namespace ck
