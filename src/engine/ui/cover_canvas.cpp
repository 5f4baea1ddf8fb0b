/*
 * Divides the canvas size by the parent's world scale, so that a size given in local units spans
 * the canvas, and puts the object at the canvas's middle in world space.
 */
#include "engine/ui/cover_canvas.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/services.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/screen.hpp"

namespace ck {

void CoverCanvas::cover() {
    const Screen* screen = services().find<Screen>();
    if (screen == nullptr) return;
    const Vec2 canvas = screen->shape().canvas;
    Object& self = object();
    World& world = self.world();
    const Affine2 parent = self.parent() ? world.worldMatrix(self.parent()) : Affine2{};
    // The length of an axis vector is its scale whatever the rotation: under a parent scaled by 2,
    // a 720 wide canvas needs a width of 360.
    const float scaleX = std::hypot(parent.a, parent.b);
    const float scaleY = std::hypot(parent.c, parent.d);
    if (scaleX <= 0 || scaleY <= 0) return;
    self.size = {canvas.x / scaleX, canvas.y / scaleY};
    world.setWorldPosition(self.id(), canvas * 0.5f);
}

}  // namespace ck
