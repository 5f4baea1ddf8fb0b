// Plays a song's events through its instruments into one seamless loop.
#pragma once

#include "sounds/arranger.hpp"
#include "sounds/signal.hpp"

namespace ck::sound {

// One loop of `song`, mastered. Notes ringing past the end are folded into the head and the
// room effects run in their steady state, so sample size()-1 flows into sample 0 exactly as
// any sample flows into the next; the first sample sits at a zero crossing so the first play
// starts without a click either.
[[nodiscard]] Samples renderLoop(const Song& song, double sampleRate);

}  // namespace ck::sound
