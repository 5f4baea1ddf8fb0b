#include "game/progress/text_not_gold.hpp"

#include <cmath>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

// Something drawn on the faded picture (a label, an icon) and the alphas it started from.
struct FadingPart {
    ObjectId id;
    float image = 0;
    float text = 0;
    float outline = 0;
};

// The tween library fades only the picture it is given; what is drawn on it goes the same way.
void collectParts(const Object& object, bool isPicture, std::vector<FadingPart>& parts) {
    FadingPart part{object.id()};
    if (const auto* image = object.getComponent<Image>(); image != nullptr && !isPicture)
        part.image = image->color.a;
    if (const auto* label = object.getComponent<Text>()) {
        part.text = label->color.a;
        part.outline = label->outlineColor.a;
    }
    parts.push_back(part);
    for (ObjectId child : object.children()) {
        if (const Object* o = object.world().get(child)) collectParts(*o, false, parts);
    }
}

std::uint8_t scaled(float from, int left) {
    return static_cast<std::uint8_t>(std::lround(from * float(left) / 255.0f));
}

}  // namespace

void TextNotGold::Start() {
    engine().tweens().moveX(objectId(), 0, kSlideSeconds).onComplete([this] { fadeOut(); });
}

void TextNotGold::fadeOut() {
    // Runs from this object's own tween, so the object (and this component) is still alive.
    World& world = object().world();
    const ObjectId self = objectId();
    const ObjectId picture = scene::child(*this, self, 0);
    if (!picture) {
        scene::wait(*this, kFadeSeconds, [&world, self] { world.destroy(self); });
        return;
    }
    std::vector<FadingPart> parts;
    collectParts(world.at(picture), true, parts);
    engine().tweens().counter(self, 255, 0, kFadeSeconds, [&world, parts](int left) {
        for (const FadingPart& part : parts) {
            Object* o = world.get(part.id);
            if (o == nullptr) continue;
            if (auto* image = o->getComponent<Image>(); image != nullptr && part.image > 0)
                image->color.a = scaled(part.image, left);
            if (auto* label = o->getComponent<Text>()) {
                label->color.a = scaled(part.text, left);
                label->outlineColor.a = scaled(part.outline, left);
            }
        }
    });
    engine().tweens().fade(picture, 0, kFadeSeconds).onComplete([&world, self] { world.destroy(self); });
}

}  // namespace ck
