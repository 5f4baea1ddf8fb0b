// Oscillators and envelopes: the raw shapes every instrument and effect is made of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ck::sound {

// Mono samples in [-1, 1]; the sample rate travels alongside as a separate argument.
using Samples = std::vector<float>;

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz); fractions detune.
[[nodiscard]] double midiToHz(double note) noexcept;

// Whole samples in `seconds` (rounded, never negative).
[[nodiscard]] std::size_t sampleCount(double seconds, double sampleRate) noexcept;

enum class Wave : std::uint8_t { Sine, Triangle, Saw, Pulse };

// A phase-accumulating oscillator whose frequency may change every sample (sweeps, vibrato).
// Saw and pulse are band-limited with polyBLEP so bright leads carry no aliasing whistle.
class Oscillator {
public:
    // `phase` in cycles, [0, 1).
    explicit Oscillator(Wave wave, double phase = 0.0) noexcept : wave_(wave), phase_(phase) {}

    // The next sample at `hz`; `pulseWidth` is the high share of a pulse cycle (0.05 .. 0.95).
    float next(double hz, double sampleRate, double pulseWidth = 0.5) noexcept;

private:
    Wave wave_;
    double phase_;
};

// A note's loudness over time, in seconds. The attack rises along a half cosine, the decay
// falls exponentially towards `sustain`, and the release reaches exactly zero after `release`.
struct Adsr {
    double attack = 0.005;
    double decay = 0.2;  // time constant of the fall towards sustain
    double sustain = 0.0;
    double release = 0.1;
};

// Level (0..1) at time `t` of a note whose gate closes at `gate`; 0 outside [0, gate + release].
[[nodiscard]] double adsrLevel(const Adsr& env, double t, double gate) noexcept;

// exp(-t / tau) for t >= 0, 1 before.
[[nodiscard]] double decayCurve(double t, double tau) noexcept;

// Half-cosine fades over the first `fadeIn` and the last `fadeOut` seconds, so a clip starts
// and ends at exactly zero whatever its recipe left there.
void fadeEdges(Samples& samples, double sampleRate, double fadeIn, double fadeOut) noexcept;

// Adds `source` (scaled by `gain`) into `target` from sample `offset`; what would run past
// the end is dropped.
void mixInto(Samples& target, const Samples& source, std::size_t offset, float gain) noexcept;

}  // namespace ck::sound
