/*
 * Shifts and stretches pinned objects by how much larger the canvas is than the design canvas.
 * pin() records the design placement and layOut() computes from that record, not from where the
 * object is now, so repeated layouts do not add up.
 */
#include "engine/ui/screen_anchors.hpp"

#include "engine/core/object.hpp"
#include "engine/core/services.hpp"
#include "engine/core/world.hpp"

namespace ck {

AnchoredPlacement anchoredPlacement(Vec2 position, Vec2 size, const Anchor& anchor,
                                    const ScreenShape& shape) noexcept {
    const Vec2 growth = shape.growth();
    AnchoredPlacement placed{position, size};
    placed.position.x += (anchor.point.x - anchor.origin.x) * growth.x;
    // With origin 0.5 and point 1, a canvas 200 taller moves the object down 100; the centred
    // parent accounts for the other 100.
    placed.position.y += (anchor.point.y - anchor.origin.y) * growth.y;
    if (anchor.belowSafeTop) placed.position.y += shape.safeTop;
    if (anchor.stretchX) placed.size.x += growth.x;
    if (anchor.stretchY) placed.size.y += growth.y;
    return placed;
}

void ScreenAnchors::pin(ObjectId id, const Anchor& anchor) {
    const Object& o = object().world().at(id);
    pinned_.push_back({id, anchor, o.transform.localPosition.xy(), o.size});
    laidOutRevision_ = 0;  // the newcomer is laid out in the next Update
}

void ScreenAnchors::layOut() {
    const Screen* screen = services().find<Screen>();
    if (screen == nullptr || screen->revision() == laidOutRevision_) return;
    // Stored before the listeners run, so a relayout() called by one of them still takes effect in
    // the next Update.
    laidOutRevision_ = screen->revision();
    const ScreenShape& shape = screen->shape();
    World& world = object().world();
    for (const Pinned& p : pinned_) {
        Object* o = world.get(p.id);
        if (o == nullptr) continue;
        const AnchoredPlacement placed = anchoredPlacement(p.position, p.size, p.anchor, shape);
        o->transform.localPosition.x = placed.position.x;
        o->transform.localPosition.y = placed.position.y;
        o->size = placed.size;
    }
    for (const Listener& listener : listeners_) listener(shape);
}

}  // namespace ck
