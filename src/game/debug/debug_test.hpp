// The debug helper: its button handler bt() opens the upgrade panel, a copy of the `upgrade`
// template under the scene object named "upgradeTrans" (nothing happens without either).
#pragma once

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ck {

class Test : public ComponentOf<Test> {
public:
    ObjectId upgrade;  // the upgrade panel template

    // Returns the new panel, or null when there is no template or no "upgradeTrans".
    ObjectId bt();
    // bt by name, for messages (the automation console's `message`).
    bool call(std::string_view method, std::string_view argument) override;
};

}  // namespace ck
