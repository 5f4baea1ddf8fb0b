// The instruments of the band.
#include "sounds/instruments.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "sounds/filters.hpp"
#include "sounds/rng.hpp"

namespace ck::sound {

namespace {

using Renderer = Samples (*)(const NoteParams&, double);

// Builds each note from scratch in a fresh mono buffer and returns it. renderNote picks a renderer
// from kRenderers; that renderer sizes its buffer here, fills it from whichever of pitch, gate,
// velocity and seed it uses, and shapes the ends with an envelope or fades. The marimba, bell,
// kick and rim draw on addPartials, addMalletTick or both, while the snare, hats and shaker share
// addNoise. These helpers add into the buffer, so a loop that assigns samples has to run before
// them. No state outlives a call, so the same note and rate give the same samples.
Samples blank(double seconds, double sampleRate) {
    return Samples(sampleCount(seconds, sampleRate) + 1, 0.0F);
}

double timeOf(std::size_t i, double sampleRate) {
    return static_cast<double>(i) / sampleRate;
}

// A partial of a struck bar: sine at hz * ratio, falling with its own time constant.
struct Partial {
    // Multiplies the hz given to addPartials; values that are not whole numbers give the clang of
    // a bar or bell rather than a string's harmonics.
    double ratio;
    double amplitude;
    // Seconds, not a fraction of the note, so callers scale it themselves when pitch should change
    // the ring.
    double tau;
};

void addPartials(Samples& out, double hz, double attack, const Partial* partials, std::size_t count,
                 double sampleRate) {
    for (std::size_t p = 0; p < count; ++p) {
        // At 44.1 kHz the 12 kHz limit is the lower one, so the marimba's 9.8 partial drops out
        // for notes from about 1224 Hz up. The 0.45 share takes over at rates below about 26.7
        // kHz.
        const double f = hz * partials[p].ratio;
        // Overtones past Nyquist would fold back as out-of-tune whistles, and those above
        // 12 kHz only add a glassy edge on small speakers.
        if (f >= std::min(0.45 * sampleRate, 12000.0)) continue;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = timeOf(i, sampleRate);
            // Starts from zero with a smooth slope to avoid a click. An attack of zero takes the
            // second branch at once, so it never divides by zero.
            const double rise = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
            out[i] += static_cast<float>(partials[p].amplitude * rise * decayCurve(t, partials[p].tau) *
                                         std::sin(kTwoPi * f * t));
        }
    }
}

// Adds the short noise of a beater landing, centred on cutoff. It reuses the note's seed, so a
// repeated seed repeats the tick exactly.
void addMalletTick(Samples& out, double level, double cutoff, double tau, std::uint64_t seed,
                   double sampleRate) {
    Rng rng(seed);
    Svf filter;
    filter.set(cutoff, 0.7, sampleRate);
    // Eight time constants cover the audible burst, 16 ms for a tau of 0.002, and spare filtering
    // the rest of the note.
    const std::size_t n = std::min(out.size(), sampleCount(tau * 8.0, sampleRate));
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i, sampleRate);
        const double rise = std::min(1.0, t / 0.0005);
        out[i] += static_cast<float>(level * rise * decayCurve(t, tau)) *
                  filter.process(static_cast<float>(rng.bipolar())).band;
    }
}

Samples marimba(const NoteParams& note, double sampleRate) {
    // Low bars ring longer than high ones, as on the real instrument.
    const double tau = std::clamp(0.28 * std::pow(261.6 / note.hz, 0.45), 0.08, 0.6);
    // The gate can shorten the ring but not stretch it past five time constants. At 261.6 Hz tau
    // is 0.28, so a gate of 0.1 gives min(1.4, 0.12 + 0.4) = 0.52 seconds.
    const double length = std::min(tau * 5.0, std::max(note.gate, 0.12) + 0.4);
    Samples out = blank(length, sampleRate);
    const double v = note.velocity;
    const std::array<Partial, 3> partials{
        {{1.0, 1.0, tau}, {3.93, 0.22 * v, tau * 0.22}, {9.8, 0.05 * v, tau * 0.07}}};
    addPartials(out, note.hz, 0.0015, partials.data(), partials.size(), sampleRate);
    addMalletTick(out, 0.25 * v, 2500.0, 0.002, note.seed, sampleRate);
    // The overtones and tick already carry one factor of v, so they end up scaled by v squared:
    // softer strokes are duller as well as quieter. At v = 0.5 the second partial peaks near 0.055
    // against 0.5 for the fundamental.
    for (float& s : out) s *= static_cast<float>(v);
    // The gate may have cut the bar while it still rings, so the fade has to close the tail.
    fadeEdges(out, sampleRate, 0.0, 0.06);
    return out;
}

// Ignores the gate: a struck bell rings for 3.5 time constants however short the written note is,
// 2.45 seconds at 523.3 Hz.
Samples bell(const NoteParams& note, double sampleRate) {
    const double tau = std::clamp(0.7 * std::pow(523.3 / note.hz, 0.3), 0.2, 1.2);
    Samples out = blank(tau * 3.5, sampleRate);
    const double v = note.velocity;
    const std::array<Partial, 4> partials{{{1.0, 1.0, tau},
                                           {2.76, 0.3 * v, tau * 0.35},
                                           {5.40, 0.12 * v, tau * 0.14},
                                           {8.93, 0.05 * v, tau * 0.06}}};
    addPartials(out, note.hz, 0.001, partials.data(), partials.size(), sampleRate);
    for (float& s : out) s *= static_cast<float>(v);
    fadeEdges(out, sampleRate, 0.0, 0.15);
    return out;
}

// A plucked string as a feedback delay: one period of noise is fed into a loop that repeats it,
// averaging neighbouring samples on each pass so the high overtones die first. The output buffer
// doubles as the delay line.
Samples pluck(const NoteParams& note, double sampleRate) {
    const double release = 0.12;
    const double length = std::max(note.gate, 0.05) + release;
    Samples out = blank(length, sampleRate);
    const double period = sampleRate / note.hz;
    // The averaging filter in the loop adds half a sample of delay.
    const double delay = std::max(1.0, period - 0.5);
    const double t60 = 1.6 * std::pow(196.0 / note.hz, 0.35);
    // The loop runs hz times a second, so this per-pass gain multiplies up to 0.001, or -60 dB,
    // after t60 seconds. At 196 Hz that is 313.6 passes at about 0.978 each.
    const double loopGain = std::pow(0.001, 1.0 / (note.hz * t60));

    Rng rng(note.seed);
    OnePole soften;
    OnePole soften2;
    // Harder plucks start with brighter noise: a velocity of 0.8 puts the cutoff at 4800 Hz.
    soften.setCutoff(1200.0 + 4500.0 * note.velocity, sampleRate);
    soften2.setCutoff(6000.0, sampleRate);
    const std::size_t burst = std::min(out.size(), static_cast<std::size_t>(std::ceil(period)));
    Samples excitation(burst);
    double mean = 0.0;
    for (float& e : excitation) {
        e = soften2.lowpass(soften.lowpass(static_cast<float>(rng.bipolar())));
        mean += e;
    }
    // A burst with DC would settle into a standing offset in the loop.
    mean /= static_cast<double>(std::max<std::size_t>(1, burst));
    for (float& e : excitation) e -= static_cast<float>(mean);

    // Reads between samples, since rounding the delay to whole samples would put high notes
    // audibly out of tune. A delay of at least one keeps the reads on samples already written.
    const auto read = [&out](double index) -> double {
        if (index < 0.0) return 0.0;
        const auto i = static_cast<std::size_t>(index);
        const double frac = index - static_cast<double>(i);
        const double a = out[i];
        const double b = i + 1 < out.size() ? out[i + 1] : 0.0;
        return a + (b - a) * frac;
    };
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double at = static_cast<double>(n) - delay;
        const double fed = at >= 1.0 ? 0.5 * loopGain * (read(at) + read(at - 1.0)) : 0.0;
        out[n] = static_cast<float>((n < burst ? excitation[n] : 0.0) + fed);
    }
    // The envelope needs its own pass after the loop above: scaling samples while they still feed
    // the string would apply it again on every round trip.
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = timeOf(n, sampleRate);
        const double rise = std::min(1.0, t / 0.001);
        double fall = 1.0;
        if (t > note.gate) {
            const double x = std::min(1.0, (t - note.gate) / release);
            // Squared so the string is damped quickly at first; halfway through the release it is
            // down to a quarter.
            fall = (1.0 - x) * (1.0 - x);
        }
        out[n] *= static_cast<float>(0.8 * note.velocity * rise * fall);
    }
    fadeEdges(out, sampleRate, 0.0, 0.01);
    return out;
}

Samples ePiano(const NoteParams& note, double sampleRate) {
    const Adsr env{0.002, 1.4 * std::pow(261.6 / note.hz, 0.4), 0.0, 0.3};
    Samples out = blank(note.gate + env.release, sampleRate);
    const double v = note.velocity;
    const double f = note.hz;
    // The bark's modulator runs at 14 times the pitch, so it is dropped before it nears Nyquist:
    // from 1260 Hz up at 44.1 kHz.
    const double tine = 14.0 * f < 0.4 * sampleRate ? 0.1 * v : 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, sampleRate);
        // Modulation depth sets the brightness. At full velocity it falls from 1.85 towards 0.25,
        // so a note opens bright and mellows, and soft notes open mellower.
        const double index = (0.3 + 1.3 * v) * decayCurve(t, 0.3) + 0.25;
        // Two carriers a few cents apart beat gently, like a real tine-and-pickup pair.
        const double body =
            0.65 * std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * t)) +
            0.35 * std::sin(kTwoPi * f * 1.0015 * t + index * std::sin(kTwoPi * f * 1.0015 * t));
        const double bark =
            tine * decayCurve(t, 0.025) * std::sin(kTwoPi * f * t + 1.5 * std::sin(kTwoPi * 14.0 * f * t));
        out[i] = static_cast<float>(v * adsrLevel(env, t, note.gate) * (body + bark));
    }
    return out;
}

Samples pad(const NoteParams& note, double sampleRate) {
    const Adsr env{0.35, 1.2, 0.75, 0.8};
    Samples out = blank(note.gate + env.release, sampleRate);
    Rng rng(note.seed);
    // Random starting phases stop the three saws from lining up in one sharp edge at the onset.
    // Braced initialisers run left to right, so a seed always gives each saw the same phase.
    std::array<Oscillator, 3> oscillators{Oscillator(Wave::Saw, rng.uniform()),
                                          Oscillator(Wave::Saw, rng.uniform()),
                                          Oscillator(Wave::Saw, rng.uniform())};
    // About six cents to either side of the pitch, giving a slow chorus-like beating.
    constexpr std::array<double, 3> kDetune{0.9965, 1.0, 1.0035};
    Svf filter;
    filter.set(700.0 + 700.0 * note.velocity, 0.6, sampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double sum = 0.0;
        for (std::size_t o = 0; o < oscillators.size(); ++o) {
            sum += oscillators[o].next(note.hz * kDetune[o], sampleRate);
        }
        const double level = adsrLevel(env, timeOf(i, sampleRate), note.gate);
        out[i] =
            static_cast<float>(note.velocity * level) * filter.process(static_cast<float>(sum / 3.0)).low;
    }
    return out;
}

Samples roundBass(const NoteParams& note, double sampleRate) {
    const Adsr env{0.004, 0.35, 0.55, 0.08};
    Samples out = blank(note.gate + env.release, sampleRate);
    const double f = note.hz;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, sampleRate);
        const double ph = kTwoPi * f * t;
        // The fourth harmonic is a brief attack accent that grows with velocity; the other three
        // keep a fixed balance.
        const double tone = std::sin(ph) + 0.25 * std::sin(2.0 * ph) + 0.08 * std::sin(3.0 * ph) +
                            0.2 * note.velocity * decayCurve(t, 0.025) * std::sin(4.0 * ph);
        // Mild saturation rounds the sum into a warm, even tone.
        const double warm = std::tanh(1.2 * tone) / std::tanh(1.2);
        out[i] = static_cast<float>(note.velocity * adsrLevel(env, t, note.gate) * warm);
    }
    return out;
}

Samples bouncyBass(const NoteParams& note, double sampleRate) {
    const Adsr env{0.002, 0.18, 0.45, 0.05};
    Samples out = blank(note.gate + env.release, sampleRate);
    Oscillator saw(Wave::Saw);
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, sampleRate);
        // The cutoff drops towards two times the pitch, which makes the bounce: at 110 Hz and full
        // velocity it goes from 2020 Hz towards 220 Hz.
        filter.set(note.hz * 2.0 + 1800.0 * note.velocity * decayCurve(t, 0.07), 1.3, sampleRate);
        const float raw = saw.next(note.hz, sampleRate);
        // The plain sine bypasses the filter, so the low end holds steady while the cutoff moves.
        const double body = filter.process(raw).low + 0.5 * std::sin(kTwoPi * note.hz * t);
        out[i] = static_cast<float>(note.velocity * adsrLevel(env, t, note.gate) * body);
    }
    return out;
}

Samples lead(const NoteParams& note, double sampleRate) {
    const Adsr env{0.012, 0.25, 0.7, 0.12};
    Samples out = blank(note.gate + env.release, sampleRate);
    Oscillator pulse(Wave::Pulse);
    Oscillator saw(Wave::Saw, 0.3);
    Svf filter;
    filter.set(1600.0 + 2.0 * note.hz, 0.8, sampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, sampleRate);
        // Vibrato only on held notes, fading in, as a singer would.
        const double depth = 0.18 * std::clamp((t - 0.18) / 0.2, 0.0, 1.0);
        // Depth is in semitones, hence the division by 12: 0.18 at full swing takes 440 Hz up to
        // about 444.6 Hz. The oscillators take a new pitch each sample.
        const double hz = note.hz * std::exp2(depth * std::sin(kTwoPi * 5.2 * t) / 12.0);
        const double width = 0.4 + 0.08 * std::sin(kTwoPi * 0.7 * t);
        const float raw =
            0.65F * pulse.next(hz, sampleRate, width) + 0.35F * saw.next(hz * 1.003, sampleRate);
        out[i] = static_cast<float>(note.velocity * adsrLevel(env, t, note.gate)) * filter.process(raw).low;
    }
    return out;
}

// The drum has its own pitch and length, so the note's hz and gate have no effect.
Samples kick(const NoteParams& note, double sampleRate) {
    Samples out = blank(0.4, sampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, sampleRate);
        const double hz = 48.0 + 85.0 * decayCurve(t, 0.025);
        const double rise = std::min(1.0, t / 0.001);
        out[i] = static_cast<float>(rise * decayCurve(t, 0.15) * std::sin(phase));
        // The phase is summed step by step because the pitch falls from 133 Hz towards 48 Hz;
        // multiplying the current pitch by t would bend it wrongly. Advancing after use starts the
        // sine at zero.
        phase += kTwoPi * hz / sampleRate;
    }
    addMalletTick(out, 0.15, 1800.0, 0.003, note.seed, sampleRate);
    for (float& s : out) s *= static_cast<float>(note.velocity);
    fadeEdges(out, sampleRate, 0.0, 0.08);
    return out;
}

// Filtered noise under an envelope: the body of the snare, hats and shaker.
void addNoise(Samples& out, Svf& filter, double rise, double tau, double level, bool high, std::uint64_t seed,
              double sampleRate) {
    Rng rng(seed);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, sampleRate);
        const double up = t < rise ? 0.5 - 0.5 * std::cos(kPi * t / rise) : 1.0;
        const Svf::Out o = filter.process(static_cast<float>(rng.bipolar()));
        // The decay is timed from the end of the rise, so a slow rise does not eat into it.
        out[i] += static_cast<float>(level * up * decayCurve(t - rise, tau)) * (high ? o.high : o.band);
    }
}

Samples snare(const NoteParams& note, double sampleRate) {
    Samples out = blank(0.3, sampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, sampleRate);
        const double rise = std::min(1.0, t / 0.001);
        out[i] = static_cast<float>(rise * (0.45 * decayCurve(t, 0.04) * std::sin(kTwoPi * 185.0 * t) +
                                            0.2 * decayCurve(t, 0.03) * std::sin(kTwoPi * 330.0 * t)));
    }
    Svf filter;
    filter.set(2200.0, 0.5, sampleRate);
    addNoise(out, filter, 0.001, 0.07, 0.9, false, note.seed, sampleRate);
    // Scaling after both layers are in keeps the balance of drum tone and noise the same at every
    // velocity.
    for (float& s : out) s *= static_cast<float>(note.velocity);
    fadeEdges(out, sampleRate, 0.0, 0.06);
    return out;
}

Samples hat(const NoteParams& note, double sampleRate, double tau, double length) {
    Samples out = blank(length, sampleRate);
    Svf filter;
    filter.set(7500.0, 0.7, sampleRate);
    // Velocity goes in as the noise level, so no scaling pass follows.
    addNoise(out, filter, 0.0008, tau, note.velocity, true, note.seed, sampleRate);
    fadeEdges(out, sampleRate, 0.0, length * 0.3);
    return out;
}

// Closed and open hats share one filter and differ only in decay and length, so a change of tone
// in hat reaches both.
Samples closedHat(const NoteParams& note, double sampleRate) {
    return hat(note, sampleRate, 0.025, 0.1);
}
Samples openHat(const NoteParams& note, double sampleRate) {
    return hat(note, sampleRate, 0.12, 0.4);
}

Samples shaker(const NoteParams& note, double sampleRate) {
    Samples out = blank(0.14, sampleRate);
    Svf filter;
    filter.set(4800.0, 1.2, sampleRate);
    // The 12 ms rise, against 0.8 ms for the hats, turns the hit into a soft swish.
    addNoise(out, filter, 0.012, 0.035, 1.4 * note.velocity, false, note.seed, sampleRate);
    // Shaker beads hiss; taking the top octave off keeps them from fizzing over the music.
    OnePole top;
    top.setCutoff(8000.0, sampleRate);
    for (float& s : out) s = top.lowpass(s);
    fadeEdges(out, sampleRate, 0.0, 0.04);
    return out;
}

Samples rim(const NoteParams& note, double sampleRate) {
    Samples out = blank(0.09, sampleRate);
    const std::array<Partial, 2> partials{{{1.0, 0.8, 0.018}, {1.83, 0.35, 0.01}}};
    // Pitched at a fixed 920 Hz, with the second partial near 1684 Hz, whatever note is asked for.
    addPartials(out, 920.0, 0.0005, partials.data(), partials.size(), sampleRate);
    addMalletTick(out, 0.4, 2600.0, 0.003, note.seed, sampleRate);
    for (float& s : out) s *= static_cast<float>(note.velocity);
    fadeEdges(out, sampleRate, 0.0, 0.03);
    return out;
}

// Indexed by Instrument; the order must follow the enum.
constexpr std::array<Renderer, 14> kRenderers{marimba,   pluck,      ePiano, bell, pad,
                                              roundBass, bouncyBass, lead,   kick, snare,
                                              closedHat, openHat,    shaker, rim};

// This checks the count only, and relies on Rim staying the last enumerator. Two swapped entries
// would still compile, so add a renderer at the same position as its enumerator.
static_assert(kRenderers.size() == static_cast<std::size_t>(Instrument::Rim) + 1,
              "one renderer per instrument");

}  // namespace

// The instrument is used directly as an index, so it must be one of the named enumerators. Length
// varies by instrument and often runs past the gate, so callers should take it from the returned
// buffer.
Samples renderNote(Instrument instrument, const NoteParams& note, double sampleRate) {
    return kRenderers[static_cast<std::size_t>(instrument)](note, sampleRate);
}

}  // namespace ck::sound
