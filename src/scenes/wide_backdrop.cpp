#include "scenes/wide_backdrop.hpp"

#include <algorithm>

#include "engine/ui/image.hpp"
#include "engine/ui/screen_anchors.hpp"
#include "scenes/ui_kit.hpp"

namespace ck::scenes {

Vec2 coverSize(Vec2 art, Vec2 canvas) noexcept {
    const float scale = std::max(canvas.x / art.x, canvas.y / art.y);
    return art * scale;
}

ObjectId wideBackdrop(World& world, ObjectId parent, std::string name, std::string sprite, Vec2 origin,
                      Color color) {
    const ObjectId id = ui::backdrop(world, parent, std::move(name), sprite, origin, color);
    if (sprite.empty()) return id;  // a flat colour has no proportions to keep
    ObjectId root = parent;
    while (const ObjectId up = world.at(root).parent()) root = up;
    auto* anchors = world.at(root).getComponent<ScreenAnchors>();
    if (anchors == nullptr) return id;
    // After the anchors have stretched it over the canvas: the picture for the canvas's layout at
    // its own proportions instead.
    anchors->onShapeChange([&world, id, portrait = sprite, wide = sprite + "_wide"](const ScreenShape& shape) {
        Object* backdrop = world.get(id);
        Image* picture = backdrop != nullptr ? backdrop->getComponent<Image>() : nullptr;
        if (picture == nullptr) return;
        const bool landscape = shape.layout() == ScreenLayout::Landscape;
        picture->sprite = landscape ? wide : portrait;
        backdrop->size = coverSize(landscape ? kWideArt : kPortraitArt, shape.canvas);
    });
    return id;
}

}  // namespace ck::scenes
