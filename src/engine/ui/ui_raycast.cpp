#include "engine/ui/ui_raycast.hpp"

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask.hpp"

namespace ck {
namespace {

// Transform::localMatrix without the trigonometry for the usual unrotated object: a raycast
// visits every object in the tree, and atan2, sin and cos would be much of its cost.
[[nodiscard]] Affine2 localMatrix(const Transform& transform) {
    if (transform.localRotation.z != 0) return transform.localMatrix();
    const Vec3& p = transform.localPosition;
    const Vec3& s = transform.localScale;
    return {s.x, 0, 0, s.y, p.x, p.y};
}

}  // namespace

bool rectContains(const Affine2& world, Vec2 size, Vec2 point) noexcept {
    if (size.x <= 0 || size.y <= 0) return false;
    // A collapsed matrix has no inverse; inverse() would map every point onto the centre.
    const float det = world.a * world.d - world.b * world.c;
    if (!(std::abs(det) > 1e-12f)) return false;
    const Vec2 local = world.inverse().apply(point);
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

std::uint8_t Raycaster::roleOf(const Component& component) {
    // dynamic_cast across the handlers' multiple inheritance costs string compares; asked for
    // every component of every object it dominated the raycast. A class's role never changes,
    // so it is looked up by the address of its type_info and worked out once.
    const std::type_info* type = &typeid(component);
    for (const auto& [known, role] : roles_) {
        if (known == type) return role;
    }
    std::uint8_t role = kNone;
    if (dynamic_cast<const Image*>(&component) != nullptr) role = kImage;
    if (dynamic_cast<const RectMask*>(&component) != nullptr) role = kMask;
    if (dynamic_cast<const Button*>(&component) != nullptr) role = kButton;
    roles_.emplace_back(type, role);
    return role;
}

ObjectId Raycaster::topmost(const World& world, Vec2 point) {
    // The visit is depth-first with parents first, so the chain of the visited object's
    // ancestors is a stack: each object's world matrix costs one multiplication instead of a
    // walk to the root.
    chain_.clear();
    ObjectId hit;
    world.visitActive([&](Object& object) {
        while (!chain_.empty() && chain_.back().id != object.parent()) chain_.pop_back();
        const Affine2 matrix =
            (chain_.empty() ? Affine2{} : chain_.back().matrix) * localMatrix(object.transform);
        chain_.push_back({object.id(), matrix});

        bool target = false;
        bool masks = false;
        float hitScale = 1;
        for (const auto& component : object.components()) {
            if (!component->enabled) continue;
            // The casts are safe: a role says the dynamic type is, or derives from, that class.
            switch (roleOf(*component)) {
                case kImage:
                    target = target || static_cast<const Image&>(*component).raycastTarget;
                    break;
                case kMask:
                    masks = true;
                    break;
                case kButton:
                    hitScale = static_cast<const Button&>(*component).hitAreaScale();
                    break;
                default:
                    break;
            }
        }
        if (!target && !masks) return true;
        const bool inside = rectContains(matrix, object.size, point);
        if (target && (inside || (hitScale != 1 && rectContains(matrix, object.size * hitScale, point))))
            hit = object.id();
        return inside || !masks;
    });
    return hit;
}

}  // namespace ck
