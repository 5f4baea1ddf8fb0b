// The game's background tracks, written out part by part.
#pragma once

#include "engine/core/result.hpp"
#include "sounds/arranger.hpp"

namespace ck::sound {

// A warm marimba and plucked-string groove in C, 100 bpm, 32 bars.
[[nodiscard]] Result<Song> marimbaGroove();
// A soft electric piano and bell track in F with a lazy swing, 84 bpm, 28 bars.
[[nodiscard]] Result<Song> bellLounge();
// A bouncy bass and pulse lead romp in G, 120 bpm, 40 bars.
[[nodiscard]] Result<Song> bouncyRomp();

}  // namespace ck::sound
