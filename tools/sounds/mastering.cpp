// The last stage of every clip.
#include "sounds/mastering.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "sounds/filters.hpp"

namespace ck::sound {

namespace {

// Brings a finished clip to its final level, by one path for effects and another for loops. Both
// remove DC first, then measure a weighted RMS and the highest peak, and scale by the smaller of
// two gains: the one that reaches the target loudness and the one that puts the peak at the
// ceiling. The weighting filters write to a copy, so they shape the measurement and not the sound.
Samples weighted(const Samples& samples, double sampleRate) {
    Svf lowCut;
    lowCut.set(120.0, 0.6, sampleRate);
    Svf presence;
    presence.set(1500.0, 0.7, sampleRate);
    Samples out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float x = lowCut.process(samples[i]).high;
        out[i] = x + 0.6F * presence.process(x).high;
    }
    return out;
}

void applyGain(Samples& samples, double gain) {
    for (float& s : samples) s = static_cast<float>(s * gain);
}

}  // namespace

double peakLevel(const Samples& samples) noexcept {
    double peak = 0.0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
    return peak;
}

double loudness(const Samples& samples, double sampleRate, double window) {
    if (samples.empty()) return 0.0;
    const Samples w = weighted(samples, sampleRate);
    // Prefix sums of the squares: energy[b] - energy[a] covers samples a to b - 1, so a window
    // costs one subtraction at any length.
    std::vector<double> energy(w.size() + 1, 0.0);
    for (std::size_t i = 0; i < w.size(); ++i) energy[i + 1] = energy[i] + static_cast<double>(w[i]) * w[i];
    const std::size_t n = w.size();
    // A clip shorter than the window is measured whole. At 48000 Hz a 0.05 s window gives a span
    // of 2400 and a hop of 480.
    const std::size_t span =
        window > 0.0 ? std::clamp<std::size_t>(sampleCount(window, sampleRate), 1, n) : n;
    double loudest = 0.0;
    const std::size_t hop = std::max<std::size_t>(1, span / 5);
    for (std::size_t start = 0; start + span <= n; start += hop) {
        loudest = std::max(loudest, (energy[start + span] - energy[start]) / static_cast<double>(span));
    }
    return std::sqrt(loudest);
}

void masterEffect(Samples& samples, double sampleRate) {
    OnePole dc;
    dc.setCutoff(18.0, sampleRate);
    for (float& s : samples) s = dc.highpass(s);
    fadeEdges(samples, sampleRate, 0.001, 0.008);
    const double level = loudness(samples, sampleRate, 0.05);
    const double peak = peakLevel(samples);
    // A silent clip returns here, before either division by zero, and gets no lead-in.
    if (level <= 0.0 || peak <= 0.0) return;
    // With level 0.07 and peak 0.5 the gains are 2 and 1.68, so 1.68 wins and the peak lands on
    // 0.84.
    applyGain(samples, std::min(kEffectLoudness / level, kPeakCeiling / peak));
    samples.insert(samples.begin(), sampleCount(kEffectLeadIn, sampleRate), 0.0F);
}

void masterLoop(Samples& samples, double sampleRate) {
    if (samples.empty()) return;
    const double mean =
        std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    for (float& s : samples) s = static_cast<float>(s - mean);
    const double level = loudness(samples, sampleRate, 0.0);
    const double peak = peakLevel(samples);
    if (level <= 0.0 || peak <= 0.0) return;
    applyGain(samples, std::min(kMusicLoudness / level, kPeakCeiling / peak));
}

}  // namespace ck::sound
