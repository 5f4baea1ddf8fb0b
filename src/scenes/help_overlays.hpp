// The level scene's help from where the player stands: the hint ladder's two buttons and its note
// on the skill panel's body, the layer on the board where the next push is drawn, and the banner
// that says the stage can no longer be solved, with its rewind control (btRewind). Builds and wires
// the HintLadder and SolvabilityWatch controllers.
//
// Controls: btHintNext, btHintHere (on the hint's confirmation panel), btRewind (on the banner).
#pragma once

#include "engine/core/world.hpp"

namespace ck::scenes {

// skillBody: the confirmation panel's body; centerMap: the board root the pieces are laid out in.
// Call after the board is built, so the push layer lies over the pieces and the banner over the
// confirmation panel's backdrop. Returns the banner, for the screen layout to place.
ObjectId buildHelpOverlays(World& world, ObjectId canvas, ObjectId skillBody, ObjectId centerMap);

}  // namespace ck::scenes
