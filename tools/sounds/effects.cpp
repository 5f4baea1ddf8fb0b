// Recipes for the game's sound effects.
#include "sounds/effects.hpp"

#include <algorithm>
#include <cmath>

#include "sounds/filters.hpp"
#include "sounds/instruments.hpp"
#include "sounds/rng.hpp"

namespace ck::sound {

namespace {

Samples blank(double seconds, double sampleRate) {
    return Samples(sampleCount(seconds, sampleRate), 0.0F);
}

double timeOf(std::size_t i, double sampleRate) {
    return static_cast<double>(i) / sampleRate;
}

double riseCurve(double t, double rise) {
    return t >= rise ? 1.0 : 0.5 - 0.5 * std::cos(kPi * t / rise);
}

void place(Samples& out, Instrument instrument, double at, double midi, double gate, double velocity,
           std::uint64_t seed, double sampleRate, float gain = 1.0F) {
    const Samples note = renderNote(instrument, {midiToHz(midi), gate, velocity, seed}, sampleRate);
    mixInto(out, note, sampleCount(at, sampleRate), gain);
}

// A little room, so the musical effects do not sound pasted on.
void addRoom(Samples& out, double size, float mix, double sampleRate) {
    Reverb room(sampleRate, size, 0.5);
    for (float& s : out) s += mix * room.process(s);
}

Samples push(double sampleRate) {
    // Wood dragged over wood: friction noise that sticks and slips at a few dozen hertz,
    // ringing the crate's low body modes, with a soft thud as it starts to move.
    Samples out = blank(0.3, sampleRate);
    Rng rng(0x50555348);
    OnePole grip;
    grip.setCutoff(55.0, sampleRate);
    Svf scrape;
    Svf grit;
    grit.set(1800.0, 2.0, sampleRate);
    std::array<Svf, 3> body;
    constexpr std::array<double, 3> kModes{185.0, 420.0, 780.0};
    constexpr std::array<float, 3> kModeLevels{1.0F, 0.7F, 0.4F};
    for (std::size_t m = 0; m < body.size(); ++m) body[m].set(kModes[m], 9.0, sampleRate);
    OnePole soften1;
    OnePole soften2;
    soften1.setCutoff(2600.0, sampleRate);
    soften2.setCutoff(3200.0, sampleRate);
    const double length = 0.3;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, sampleRate);
        const double stick = std::abs(grip.lowpass(static_cast<float>(rng.bipolar()))) * 9.0 + 0.35;
        scrape.set(820.0 - 260.0 * t / length, 0.9, sampleRate);
        const auto noise = static_cast<float>(rng.bipolar());
        const float rub = scrape.process(noise).band + 0.25F * grit.process(noise).band;
        float wood = 0.0F;
        for (std::size_t m = 0; m < body.size(); ++m) wood += kModeLevels[m] * body[m].process(rub).band;
        const double envelope = riseCurve(t, 0.018) * (1.0 - 0.35 * t / length);
        const double thud = 0.6 * decayCurve(t, 0.028) * std::sin(kTwoPi * 120.0 * t) * riseCurve(t, 0.003);
        const double x = envelope * stick * (0.5 * rub + 1.4 * wood) + thud;
        out[i] = soften2.lowpass(soften1.lowpass(static_cast<float>(x)));
    }
    fadeEdges(out, sampleRate, 0.002, 0.09);
    return out;
}

Samples exhale(double sampleRate) {
    // Breath through an open mouth: noise shaped by a few broad vowel formants that sink a
    // little as the sigh relaxes.
    const double length = 0.4;
    Samples out = blank(length, sampleRate);
    Rng rng(0x45584841);
    std::array<Svf, 3> formants;
    constexpr std::array<double, 3> kCentres{620.0, 1150.0, 2500.0};
    constexpr std::array<double, 3> kQs{1.3, 1.6, 2.2};
    constexpr std::array<float, 3> kLevels{1.0F, 0.55F, 0.2F};
    OnePole soften;
    soften.setCutoff(3000.0, sampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, sampleRate);
        const double sink = 1.0 - 0.12 * t / length;
        const auto noise = static_cast<float>(rng.bipolar());
        float voiced = 0.0F;
        for (std::size_t f = 0; f < formants.size(); ++f) {
            formants[f].set(kCentres[f] * sink, kQs[f], sampleRate);
            voiced += kLevels[f] * formants[f].process(noise).band;
        }
        const double x = std::clamp((t - 0.09) / (length - 0.09), 0.0, 1.0);
        const double envelope = riseCurve(t, 0.09) * std::pow(1.0 - x, 1.6);
        out[i] = soften.lowpass(static_cast<float>(envelope * voiced));
    }
    fadeEdges(out, sampleRate, 0.002, 0.03);
    return out;
}

Samples boom(double sampleRate) {
    // A round, low blast with a falling filter on its noise, then a few bits of debris.
    const double length = 0.8;
    Samples out = blank(length, sampleRate);
    Rng rng(0x424F4F4D);
    Svf blast;
    Svf crunch;
    crunch.set(380.0, 0.8, sampleRate);
    OnePole rumbleFilter;
    rumbleFilter.setCutoff(140.0, sampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, sampleRate);
        const double hz = 45.0 + 115.0 * decayCurve(t, 0.05);
        // Driven hard, the thump grows overtones that small speakers can play.
        const double thump = 0.35 * std::tanh(3.0 * decayCurve(t, 0.2) * std::sin(phase));
        phase += kTwoPi * hz / sampleRate;
        blast.set(150.0 + 2300.0 * decayCurve(t, 0.11), 0.7, sampleRate);
        const auto noise = static_cast<float>(rng.bipolar());
        const double roar = 2.0 * decayCurve(t, 0.17) * blast.process(noise).low;
        const double rumble = 0.8 * decayCurve(t, 0.35) * rumbleFilter.lowpass(noise);
        // Phone speakers reproduce little below 200 Hz, so the blast needs a mid-range body too.
        const double body = 9.0 * decayCurve(t, 0.14) * crunch.process(noise).band;
        const double x = riseCurve(t, 0.003) * (thump + roar + rumble + body);
        // Gentle saturation gives punch without harsh clipping.
        out[i] = static_cast<float>(std::tanh(2.2 * x) / 2.2);
    }
    for (int bit = 0; bit < 9; ++bit) {
        const double at = rng.range(0.09, 0.55);
        Svf chip;
        chip.set(rng.range(900.0, 2600.0), 3.0, sampleRate);
        const double level = 0.35 * (1.0 - at);
        const std::size_t start = sampleCount(at, sampleRate);
        const std::size_t n =
            start < out.size() ? std::min(out.size() - start, sampleCount(0.06, sampleRate)) : 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = timeOf(i, sampleRate);
            out[start + i] += static_cast<float>(level * riseCurve(t, 0.0008) * decayCurve(t, 0.012)) *
                              chip.process(static_cast<float>(rng.bipolar())).band;
        }
    }
    OnePole soften;
    soften.setCutoff(4500.0, sampleRate);
    for (float& s : out) s = soften.lowpass(s);
    fadeEdges(out, sampleRate, 0.001, 0.2);
    return out;
}

Samples tele(double sampleRate) {
    // A whoosh whose band sweeps upward, a gliding tone and a rising run of bell sparkles,
    // all fluttering together.
    const double length = 0.6;
    Samples out = blank(length, sampleRate);
    Rng rng(0x54454C45);
    Svf whoosh;
    double glidePhase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, sampleRate);
        const double x = t / length;
        whoosh.set(300.0 * std::pow(12.0, x), 1.4, sampleRate);
        const double swell = std::pow(std::sin(kPi * x), 1.5);
        const double air = 0.45 * swell * whoosh.process(static_cast<float>(rng.bipolar())).band;
        const double glideHz = 500.0 * std::pow(3.0, x) * (1.0 + 0.01 * std::sin(kTwoPi * 7.0 * t));
        glidePhase += kTwoPi * glideHz / sampleRate;
        const double glide = 0.12 * swell * std::sin(glidePhase);
        out[i] = static_cast<float>(air + glide);
    }
    constexpr std::array<double, 6> kRun{84, 86, 88, 91, 93, 96};  // C6 D6 E6 G6 A6 C7
    for (std::size_t k = 0; k < kRun.size(); ++k) {
        place(out, Instrument::Bell, 0.04 + 0.065 * static_cast<double>(k), kRun[k], 0.1, 0.6, 70 + k,
              sampleRate, 0.9F);
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] *=
            static_cast<float>(1.0 - 0.3 * (0.5 + 0.5 * std::sin(kTwoPi * 16.0 * timeOf(i, sampleRate))));
    }
    addRoom(out, 0.5, 0.25F, sampleRate);
    fadeEdges(out, sampleRate, 0.002, 0.12);
    return out;
}

Samples hint(double sampleRate) {
    // "Ding-ding": a rising fifth on a small bell, the second note brighter.
    Samples out = blank(0.5, sampleRate);
    place(out, Instrument::Bell, 0.0, 88, 0.1, 0.75, 11, sampleRate);   // E6
    place(out, Instrument::Bell, 0.09, 95, 0.1, 0.95, 12, sampleRate);  // B6
    place(out, Instrument::Marimba, 0.09, 83, 0.1, 0.5, 13, sampleRate, 0.4F);
    addRoom(out, 0.4, 0.2F, sampleRate);
    fadeEdges(out, sampleRate, 0.001, 0.22);
    return out;
}

Samples win(double sampleRate) {
    // A quick run up to a held major chord, with the band joining on the last note and
    // sparkles above it.
    Samples out = blank(1.8, sampleRate);
    struct Hit {
        double at;
        double midi;
        double gate;
    };
    constexpr std::array<Hit, 5> kRun{
        {{0.0, 67, 0.08}, {0.1, 72, 0.08}, {0.2, 76, 0.08}, {0.3, 79, 0.14}, {0.46, 76, 0.1}}};
    std::uint64_t seed = 200;
    for (const Hit& h : kRun) {
        place(out, Instrument::Lead, h.at, h.midi, h.gate, 0.8, ++seed, sampleRate, 0.6F);
        place(out, Instrument::Marimba, h.at, h.midi, h.gate, 0.8, ++seed, sampleRate, 0.5F);
    }
    const double landing = 0.6;
    place(out, Instrument::Lead, landing, 84, 0.75, 0.9, ++seed, sampleRate, 0.6F);  // C6
    place(out, Instrument::Marimba, landing, 84, 0.5, 0.9, ++seed, sampleRate, 0.5F);
    for (double midi : {60.0, 64.0, 67.0, 72.0}) {
        place(out, Instrument::Pluck, landing, midi, 0.8, 0.8, ++seed, sampleRate, 0.35F);
    }
    place(out, Instrument::RoundBass, landing, 48, 0.7, 0.9, ++seed, sampleRate, 0.5F);
    place(out, Instrument::Kick, landing, 60, 0.1, 0.7, ++seed, sampleRate, 0.5F);
    constexpr std::array<double, 4> kSparkles{91, 96, 100, 103};  // G6 C7 E7 G7
    for (std::size_t k = 0; k < kSparkles.size(); ++k) {
        place(out, Instrument::Bell, landing + 0.1 + 0.09 * static_cast<double>(k), kSparkles[k], 0.1, 0.5,
              ++seed, sampleRate, 0.3F);
    }
    addRoom(out, 0.5, 0.25F, sampleRate);
    fadeEdges(out, sampleRate, 0.001, 0.35);
    return out;
}

Samples click(double sampleRate) {
    // A small, dry wooden tick: two short tones and a breath of noise.
    Samples out = blank(0.06, sampleRate);
    Rng rng(0x434C4943);
    Svf snap;
    snap.set(3500.0, 1.5, sampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, sampleRate);
        const double tone = 0.8 * decayCurve(t, 0.006) * std::sin(kTwoPi * 2100.0 * t) +
                            0.5 * decayCurve(t, 0.011) * std::sin(kTwoPi * 1240.0 * t);
        const double noise =
            0.5 * decayCurve(t, 0.0015) * snap.process(static_cast<float>(rng.bipolar())).band;
        out[i] = static_cast<float>(riseCurve(t, 0.0004) * (tone + noise));
    }
    fadeEdges(out, sampleRate, 0.0005, 0.02);
    return out;
}

Samples giftAppear(double sampleRate) {
    // A cork-like pop rising in pitch, then a scatter of high sparkles over a thin shimmer.
    const double length = 0.6;
    Samples out = blank(length, sampleRate);
    Rng rng(0x47494654);
    double phase = 0.0;
    Svf shimmer;
    shimmer.set(7000.0, 2.5, sampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, sampleRate);
        const double hz = 1100.0 - 750.0 * decayCurve(t, 0.018);
        phase += kTwoPi * hz / sampleRate;
        const double pop = 0.8 * riseCurve(t, 0.002) * decayCurve(t, 0.035) * std::sin(phase);
        const double x = std::clamp((t - 0.04) / 0.5, 0.0, 1.0);
        const double air = 0.05 * std::sin(kPi * x) * shimmer.process(static_cast<float>(rng.bipolar())).band;
        out[i] = static_cast<float>(pop + air);
    }
    constexpr std::array<double, 5> kPitches{96, 98, 100, 103, 105};  // C7 D7 E7 G7 A7
    for (std::uint64_t k = 0; k < 7; ++k) {
        const double at = 0.05 + 0.045 * static_cast<double>(k) + rng.range(0.0, 0.02);
        const double midi = kPitches[static_cast<std::size_t>(rng.next() % kPitches.size())];
        place(out, Instrument::Bell, at, midi, 0.05, rng.range(0.35, 0.6), 300 + k, sampleRate, 0.45F);
    }
    addRoom(out, 0.45, 0.22F, sampleRate);
    fadeEdges(out, sampleRate, 0.001, 0.15);
    return out;
}

Samples spin(double sampleRate) {
    // A wheel braking at a steady rate passes its pegs ever more slowly: click k comes when
    // the turned angle r0 (t - t^2 / 2T) reaches k pegs.
    const double length = 2.5;
    // The wheel stops just after its last peg, so the final click lands late, after the
    // longest pause.
    const double stopAt = 2.3;
    const double startRate = 29.6;  // pegs per second at the start
    Samples out = blank(length, sampleRate);
    Rng rng(0x5350494E);
    const auto totalPegs = static_cast<int>(std::floor(startRate * stopAt / 2.0));
    for (int k = 0; k <= totalPegs; ++k) {
        // Solve r0 (t - t^2 / 2T) = k for the earlier root.
        const double disc = 1.0 - 2.0 * k / (startRate * stopAt);
        const double at = stopAt * (1.0 - std::sqrt(std::max(0.0, disc)));
        const double level = rng.range(0.85, 1.0) * (k == totalPegs ? 1.15 : 1.0);
        const double pitch = rng.range(0.97, 1.03);
        Svf snap;
        snap.set(2900.0 * pitch, 4.0, sampleRate);
        const std::size_t start = sampleCount(at, sampleRate);
        const std::size_t n =
            std::min(out.size() - std::min(out.size(), start), sampleCount(0.04, sampleRate));
        for (std::size_t i = 0; i < n; ++i) {
            const double t = timeOf(i, sampleRate);
            const double tick =
                0.9 * decayCurve(t, 0.004) * snap.process(static_cast<float>(rng.bipolar())).band +
                0.45 * decayCurve(t, 0.009) * std::sin(kTwoPi * 1900.0 * pitch * t) +
                0.3 * decayCurve(t, 0.008) * std::sin(kTwoPi * 620.0 * pitch * t);
            out[start + i] += static_cast<float>(level * riseCurve(t, 0.0008) * tick);
        }
    }
    // The faint whir of the turning wheel, fading as it slows.
    Svf whir;
    whir.set(420.0, 1.0, sampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, sampleRate);
        const double speed = std::max(0.0, 1.0 - t / stopAt);
        out[i] += static_cast<float>(0.05 * speed * riseCurve(t, 0.05)) *
                  whir.process(static_cast<float>(rng.bipolar())).band;
    }
    fadeEdges(out, sampleRate, 0.001, 0.1);
    return out;
}

Samples itemCollect(double sampleRate) {
    // A bright rising triad on the bell, doubled by marimba, with a glint of air on top.
    const double length = 0.5;
    Samples out = blank(length, sampleRate);
    constexpr std::array<double, 3> kNotes{88, 91, 96};  // E6 G6 C7
    std::uint64_t seed = 400;
    for (std::size_t k = 0; k < kNotes.size(); ++k) {
        const double at = 0.055 * static_cast<double>(k);
        const double velocity = 0.7 + 0.15 * static_cast<double>(k);
        place(out, Instrument::Bell, at, kNotes[k], 0.05, velocity, ++seed, sampleRate, 0.8F);
        place(out, Instrument::Marimba, at, kNotes[k] - 12, 0.05, velocity, ++seed, sampleRate, 0.3F);
    }
    Rng rng(0x4954454D);
    Svf glint;
    glint.set(8000.0, 1.0, sampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, sampleRate);
        out[i] += static_cast<float>(0.05 * riseCurve(t, 0.1) * decayCurve(t - 0.1, 0.12)) *
                  glint.process(static_cast<float>(rng.bipolar())).band;
    }
    addRoom(out, 0.4, 0.2F, sampleRate);
    fadeEdges(out, sampleRate, 0.001, 0.2);
    return out;
}

constexpr std::array<EffectRecipe, 10> kRecipes{{
    {"push", push},
    {"exhale", exhale},
    {"boom", boom},
    {"tele", tele},
    {"hint", hint},
    {"win", win},
    {"click", click},
    {"gift_appear", giftAppear},
    {"spin", spin},
    {"item_collect", itemCollect},
}};

}  // namespace

const std::array<EffectRecipe, 10>& effectRecipes() noexcept {
    return kRecipes;
}

}  // namespace ck::sound
