// The last stage of every clip: DC removal, safe edges and a common loudness.
#pragma once

#include "sounds/signal.hpp"

namespace ck::sound {

// Highest |sample|.
[[nodiscard]] double peakLevel(const Samples& samples) noexcept;

// Loudness as the ear roughly weighs it: bass counts less, presence more. Effects are judged by
// their loudest `window` (so a short tick and a long ratchet match where they are heard), music
// by its whole length (window <= 0). Returns an RMS, linear.
[[nodiscard]] double loudness(const Samples& samples, double sampleRate, double window);

// Effects: high-pass away any DC, fade the edges to exact zero, then bring the loudest 50 ms to
// the common effect loudness without letting any sample pass the ceiling. A few milliseconds
// of silence go in front: a lossy encoder smears a transient slightly backwards, and without
// room for that the decoded clip would start on a non-zero sample.
void masterEffect(Samples& samples, double sampleRate);

// Music loops: remove the mean (a loop must not be filtered across its seam, and the mean of a
// periodic signal is its DC) and bring the whole loop to the music loudness, which sits well
// under the effects.
void masterLoop(Samples& samples, double sampleRate);

inline constexpr double kPeakCeiling = 0.84;      // -1.5 dBFS: room for the lossy encoder's overshoot
inline constexpr double kEffectLoudness = 0.14;   // about -17 dBFS
inline constexpr double kEffectLeadIn = 0.004;    // seconds of silence before an effect
inline constexpr double kMusicLoudness = 0.0316;  // about -30 dBFS

}  // namespace ck::sound
