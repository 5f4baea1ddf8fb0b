// The outline of a radial fill: the part of a rectangle swept clockwise from its top centre
// through amount x 360 degrees, as a fan around the centre. Pure geometry in the unit rectangle
// -0.5..0.5 (y down); the caller scales it to the picture and maps it to the screen.
#pragma once

#include <vector>

#include "engine/core/math.hpp"

namespace ck {

// The centre first, then the boundary points in clockwise order; empty for amount <= 0.
// Triangles are (centre, p[i], p[i + 1]).
[[nodiscard]] std::vector<Vec2> radialFan(float amount);

}  // namespace ck
