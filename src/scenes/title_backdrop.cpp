#include "scenes/title_backdrop.hpp"

#include <algorithm>

#include "engine/ui/image.hpp"
#include "engine/ui/screen_anchors.hpp"
#include "scenes/ui_kit.hpp"

namespace ck::scenes {

Vec2 wideTitleCover(Vec2 canvas) noexcept {
    const float scale = std::max(canvas.x / kWideTitleArt.x, canvas.y / kWideTitleArt.y);
    return kWideTitleArt * scale;
}

ObjectId titleBackdrop(World& world, ObjectId canvas, std::string name) {
    const ObjectId id = ui::backdrop(world, canvas, std::move(name), "bg_title");
    // After the anchors have stretched it over the canvas: a wide canvas takes the wide picture at
    // its own proportions instead.
    world.at(canvas).getComponent<ScreenAnchors>()->onShapeChange([&world, id](const ScreenShape& shape) {
        Object* backdrop = world.get(id);
        Image* picture = backdrop != nullptr ? backdrop->getComponent<Image>() : nullptr;
        if (picture == nullptr) return;
        const bool wide = shape.layout() == ScreenLayout::Landscape;
        picture->sprite = wide ? "bg_title_wide" : "bg_title";
        if (wide) backdrop->size = wideTitleCover(shape.canvas);
    });
    return id;
}

}  // namespace ck::scenes
