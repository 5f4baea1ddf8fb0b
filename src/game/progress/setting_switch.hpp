// A saved on/off switch shown as a button picture: the button's object shows onSprite while the
// saved value under the saved-data service's key `key` (one of its key-name fields) is non-zero and offSprite
// otherwise; Toggle flips the saved value. The picture is set again whenever the object becomes active, so a
// panel always shows the saved state.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace ck {
class GameData;
}

namespace ck {

class SettingSwitch : public ComponentOf<SettingSwitch> {
public:
    std::string GameData::*key = nullptr;
    std::string onSprite = "switch_on";
    std::string offSprite = "switch_off";

    void Start() override;
    void Toggle();
    [[nodiscard]] bool on() const;

private:
    void refresh();
};

}  // namespace ck
