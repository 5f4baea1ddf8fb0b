#include "engine/sdl/radial_fill.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ck {

namespace {

// Where the ray at turn t (0 = up, clockwise) leaves the unit square.
Vec2 edgeAt(float turn) {
    const float angle = turn * 2.0f * std::numbers::pi_v<float>;
    const float dx = std::sin(angle);
    const float dy = -std::cos(angle);
    const float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return {dx * reach, dy * reach};
}

}  // namespace

std::vector<Vec2> radialFan(float amount) {
    if (!(amount > 0)) return {};
    amount = std::min(amount, 1.0f);
    std::vector<Vec2> fan{{0, 0}, {0, -0.5f}};
    // The corners lie at the odd eighths of a turn; each one passed bends the outline.
    for (const float corner : {0.125f, 0.375f, 0.625f, 0.875f}) {
        if (corner < amount) fan.push_back(edgeAt(corner));
    }
    fan.push_back(edgeAt(amount));
    return fan;
}

}  // namespace ck
