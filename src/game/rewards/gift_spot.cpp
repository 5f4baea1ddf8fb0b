/*
 * Finds a place for a rectangle where it overlaps none of a set of others. touchTargets walks the
 * active objects and collects the drawn bounds of those that take pointer events, a list in the
 * form chooseSpot accepts as keepClear. chooseSpot tries each grid position, adds up the overlaps
 * that sharedArea measures and draws among the positions with none. Nothing is kept between calls,
 * so the outcome depends on the arguments and the state of the Random passed in.
 */
#include "game/rewards/gift_spot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"

namespace ck {

namespace {

// The axis-aligned bounds of an object's rectangle as its world matrix draws it.
Area worldBounds(const World& world, const Object& object) {
    const Affine2 m = world.worldMatrix(object.id());
    const Vec2 half = object.size * 0.5f;
    // Starts inside out, so the first corner replaces both limits. All four corners are taken
    // because rotation or mirroring can make any of them the outermost.
    Area bounds{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (const Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{-half.x, half.y}, half}) {
        const Vec2 p = m.apply(corner);
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    return bounds;
}

bool takesPointer(const Object& object) {
    const Image* picture = object.getComponent<Image>();
    return picture != nullptr && picture->enabled && picture->raycastTarget && object.size.x > 0 &&
           object.size.y > 0;
}

int stepsOver(float length, float step) {
    // The small addition stops rounding from losing the last step: a quotient of 2.99999 still
    // gives 3. Length 0 gives 0 steps, which is one candidate, and -1 marks a range with none. The
    // step must be above 0.
    return length < 0 ? -1 : static_cast<int>(std::floor(length / step + 1e-4f));
}

}  // namespace

float sharedArea(const Area& a, const Area& b) noexcept {
    const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return w > 0 && h > 0 ? w * h : 0;
}

std::vector<Area> touchTargets(const World& world, ObjectId except, const Area& within, float largest) {
    std::vector<Area> targets;
    world.visitActive([&](Object& object) {
        // False keeps the walk out of this object's children; an object that takes no pointer
        // returns true below, since its children still may.
        if (object.id() == except) return false;
        if (!takesPointer(object)) return true;
        const Area bounds = worldBounds(world, object);
        if (bounds.width() * bounds.height() <= largest && sharedArea(bounds, within) > 0)
            targets.push_back(bounds);
        return true;
    });
    return targets;
}

std::optional<Spot> chooseSpot(const Area& centres, float step, const Area& footprint,
                               std::span<const Area> keepClear, Random& random) {
    const int columns = stepsOver(centres.width(), step);
    const int rows = stepsOver(centres.height(), step);
    if (columns < 0 || rows < 0) return std::nullopt;
    std::vector<Vec2> clear;
    Vec2 leastCovered{};
    float least = std::numeric_limits<float>::max();
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const Vec2 centre{centres.min.x + static_cast<float>(column) * step,
                              centres.min.y + static_cast<float>(row) * step};
            const Area placed{footprint.min + centre, footprint.max + centre};
            float covered = 0;
            for (const Area& target : keepClear) covered += sharedArea(placed, target);
            // The exact comparison holds because sharedArea returns a plain 0 for rectangles that
            // miss each other and never a negative value.
            if (covered == 0) clear.push_back(centre);
            if (covered < least) {
                least = covered;
                leastCovered = centre;
            }
        }
    }
    if (clear.empty()) return Spot{leastCovered, false};
    return Spot{clear[static_cast<std::size_t>(random.range(0, static_cast<int>(clear.size())))], true};
}

}  // namespace ck
