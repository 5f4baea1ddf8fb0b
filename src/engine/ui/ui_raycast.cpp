#include "engine/ui/ui_raycast.hpp"

#include <cmath>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask.hpp"

namespace ck {

bool rectContains(const Affine2& world, Vec2 size, Vec2 point) noexcept {
    if (size.x <= 0 || size.y <= 0) return false;
    // A collapsed matrix has no inverse; inverse() would map every point onto the centre.
    const float det = world.a * world.d - world.b * world.c;
    if (!(std::abs(det) > 1e-12f)) return false;
    const Vec2 local = world.inverse().apply(point);
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

ObjectId raycastTopmost(const World& world, Vec2 point) {
    struct Frame {
        ObjectId id;
        Affine2 matrix;
    };
    // The visit is depth-first with parents first, so the chain of the visited object's
    // ancestors is a stack: each object's world matrix costs one multiplication instead of a
    // walk to the root, which matters with a thousand icons in a grid.
    std::vector<Frame> chain;
    ObjectId hit;
    world.visitActive([&](Object& object) {
        while (!chain.empty() && chain.back().id != object.parent()) chain.pop_back();
        const Affine2 matrix =
            (chain.empty() ? Affine2{} : chain.back().matrix) * object.transform.localMatrix();
        chain.push_back({object.id(), matrix});

        bool target = false;
        bool masks = false;
        for (const auto& component : object.components()) {
            if (!component->enabled) continue;
            if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                target = target || image->raycastTarget;
            } else if (dynamic_cast<const RectMask*>(component.get()) != nullptr) {
                masks = true;
            }
        }
        if (!target && !masks) return true;
        const bool inside = rectContains(matrix, object.size, point);
        if (target && inside) hit = object.id();
        return inside || !masks;
    });
    return hit;
}

}  // namespace ck
