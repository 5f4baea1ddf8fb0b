// Ctrl+V on the title scene (the title overlay, the stage grid, any of their panels): the level on the
// clipboard, in the common box-pushing notation, plays at once as a pack of one level (PackSession).
// Text that holds no playable level shows why and changes nothing; notes on a level that plays (only
// the first of several levels taken, no known solution) show over the stage.
#pragma once

#include "engine/core/component.hpp"

namespace ck {

class PasteLevelKeys : public ComponentOf<PasteLevelKeys> {
public:
    void Update() override;

    // Reads the clipboard and plays its level, as the shortcut does.
    void pasteLevel();
};

}  // namespace ck
