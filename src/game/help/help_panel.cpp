/*
 * Shows and hides a pop-up while borrowing the Back key's state from GameData. Open() saves that
 * state in under_ and stretches the window vertically, and the end of the tween reveals the
 * content. Close() undoes all this at once, without animation.
 */
#include "game/help/help_panel.hpp"

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

constexpr Vec3 kClosedWindow{1, 0, 1};

}  // namespace

void HelpPanel::Awake() {
    Instance = this;
}

void HelpPanel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void HelpPanel::Open() {
    // A second Open() would save Help itself in under_, and Close() would then leave Back pointing
    // at a hidden panel.
    if (open_) return;
    open_ = true;
    if (GameData* data = liveInstance(GameData::Instance)) {
        under_ = data->backAndroid;
        data->backAndroid = GameData::BackAndroid::Help;
    }
    scene::setActive(*this, panel, true);
    const ObjectId window = scene::child(*this, panel, 0);
    engine().tweens().kill(window);
    engine().tweens().scaleY(window, 1, kPopTime).onComplete([self = ComponentRef<HelpPanel>(this), window] {
        HelpPanel* help = self.get();
        if (help != nullptr && help->open_) scene::setActive(*help, scene::child(*help, window, 0), true);
    });
}

void HelpPanel::Close() {
    if (!open_) return;
    open_ = false;
    // Something else may have taken the Back key meanwhile (a scene change); then it keeps it.
    if (GameData* data = liveInstance(GameData::Instance);
        data != nullptr && data->backAndroid == GameData::BackAndroid::Help)
        data->backAndroid = under_;
    const ObjectId window = scene::child(*this, panel, 0);
    engine().tweens().kill(window);
    // Flattened to zero height, so the next Open() has something to grow from.
    scene::setLocalScale(*this, window, kClosedWindow);
    scene::setActive(*this, scene::child(*this, window, 0), false);
    scene::setActive(*this, panel, false);
}

}  // namespace ck
