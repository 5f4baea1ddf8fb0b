// Small shorthands the game's components use on scene objects named by handles: show and hide,
// texts, pictures, buttons, and the short waits that chain the game's animations. A null or
// destroyed handle is ignored everywhere, as the game's rules expect ("nothing to do").
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace ck::scene {

inline Object* get(const Component& self, ObjectId id) { return self.engine().world().get(id); }

inline void setActive(const Component& self, ObjectId id, bool active) {
    if (Object* o = get(self, id)) o->setActive(active);
}

[[nodiscard]] inline bool isActive(const Component& self, ObjectId id) {
    const Object* o = get(self, id);
    return o != nullptr && o->activeSelf();
}

inline void setText(const Component& self, ObjectId id, std::string text) {
    if (Object* o = get(self, id)) {
        if (auto* label = o->getComponent<Text>()) label->text = std::move(text);
    }
}

inline void setNumber(const Component& self, ObjectId id, long long value) {
    setText(self, id, std::to_string(value));
}

[[nodiscard]] inline std::string textOf(const Component& self, ObjectId id) {
    const Object* o = get(self, id);
    const Text* label = o != nullptr ? o->getComponent<Text>() : nullptr;
    return label != nullptr ? label->text : std::string{};
}

inline void setSprite(const Component& self, ObjectId id, std::string sprite) {
    if (Object* o = get(self, id)) {
        if (auto* image = o->getComponent<Image>()) image->sprite = std::move(sprite);
    }
}

[[nodiscard]] inline Button* button(const Component& self, ObjectId id) {
    Object* o = get(self, id);
    return o != nullptr ? o->getComponent<Button>() : nullptr;
}

inline void setInteractable(const Component& self, ObjectId id, bool interactable) {
    if (Button* b = button(self, id)) b->setInteractable(interactable);
}

[[nodiscard]] inline ObjectId child(const Component& self, ObjectId parent, std::size_t index) {
    const Object* o = get(self, parent);
    if (o == nullptr || index >= o->children().size()) return {};
    return o->children()[index];
}

inline void setLocalScale(const Component& self, ObjectId id, Vec3 scale) {
    if (Object* o = get(self, id)) o->transform.localScale = scale;
}

// A wait owned by the component's object, so that killing or pausing the tweens of that object
// also stops the wait.
inline TweenHandle wait(const Component& self, float seconds, std::function<void()> then) {
    return self.engine().tweens().wait(self.objectId(), seconds).onComplete(std::move(then));
}

// The player asked for less motion: ornaments that only move (hops, bobs, wiggles) are left out.
[[nodiscard]] inline bool calmMotion(const Component& self) {
    return self.engine().tweens().motionStyle() == MotionStyle::Reduced;
}

}  // namespace ck::scene
