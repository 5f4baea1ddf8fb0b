/*
 * Reads and flips one saved integer through the live GameData, then redraws the picture from the
 * saved value, so both stay in step.
 */
#include "game/progress/setting_switch.hpp"

#include "engine/core/component_ref.hpp"
#include "game/progress/game_data.hpp"
#include "game/scene_access.hpp"

namespace ck {

void SettingSwitch::Start() {
    refresh();
}

bool SettingSwitch::on() const {
    const GameData* data = liveInstance(GameData::Instance);
    // Without a live service or a chosen key, the switch reads as off.
    return data != nullptr && key != nullptr && data->get(data->*key) != 0;
}

void SettingSwitch::Toggle() {
    GameData* data = liveInstance(GameData::Instance);
    if (data == nullptr || key == nullptr) return;
    data->set(data->*key, on() ? 0 : 1);
    refresh();
}

void SettingSwitch::refresh() {
    scene::setSprite(*this, objectId(), on() ? onSprite : offSprite);
}

}  // namespace ck
