// Oscillators and envelopes.
#include "sounds/signal.hpp"

#include <algorithm>
#include <cmath>

namespace ck::sound {

namespace {

// The polyBLEP residual: smooths the step of a naive saw or pulse over one sample either side
// of the discontinuity, which removes most of the aliasing at no real cost.
double polyBlep(double t, double dt) noexcept {
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

}  // namespace

double midiToHz(double note) noexcept {
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

std::size_t sampleCount(double seconds, double sampleRate) noexcept {
    const double n = std::round(seconds * sampleRate);
    return n > 0.0 ? static_cast<std::size_t>(n) : 0;
}

float Oscillator::next(double hz, double sampleRate, double pulseWidth) noexcept {
    const double dt = std::clamp(hz / sampleRate, 0.0, 0.5);
    const double t = phase_;
    double value = 0.0;
    switch (wave_) {
        case Wave::Sine:
            value = std::sin(kTwoPi * t);
            break;
        case Wave::Triangle:
            value = 1.0 - 4.0 * std::abs(t - 0.5);
            break;
        case Wave::Saw:
            value = 2.0 * t - 1.0 - polyBlep(t, dt);
            break;
        case Wave::Pulse: {
            const double width = std::clamp(pulseWidth, 0.05, 0.95);
            value = (t < width ? 1.0 : -1.0) + polyBlep(t, dt);
            double falling = t - width;
            if (falling < 0.0) falling += 1.0;
            value -= polyBlep(falling, dt);
            // Re-centre so a narrow pulse carries no DC.
            value -= 2.0 * width - 1.0;
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(value);
}

double adsrLevel(const Adsr& env, double t, double gate) noexcept {
    if (t < 0.0) return 0.0;
    const auto held = [&env](double at) {
        if (at < env.attack) return 0.5 - 0.5 * std::cos(kPi * at / env.attack);
        return env.sustain + (1.0 - env.sustain) * decayCurve(at - env.attack, env.decay);
    };
    if (t < gate) return held(t);
    const double x = env.release > 0.0 ? (t - gate) / env.release : 1.0;
    if (x >= 1.0) return 0.0;
    // Squared fall: lands on zero with zero slope, so no click when the note ends.
    return held(gate) * (1.0 - x) * (1.0 - x);
}

double decayCurve(double t, double tau) noexcept {
    if (t <= 0.0) return 1.0;
    if (tau <= 0.0) return 0.0;
    return std::exp(-t / tau);
}

void fadeEdges(Samples& samples, double sampleRate, double fadeIn, double fadeOut) noexcept {
    const std::size_t n = samples.size();
    if (n == 0) return;
    const std::size_t in = std::min(n, sampleCount(fadeIn, sampleRate));
    const std::size_t out = std::min(n, sampleCount(fadeOut, sampleRate));
    for (std::size_t i = 0; i < in; ++i) {
        samples[i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(in)));
    }
    for (std::size_t i = 0; i < out; ++i) {
        // i = 0 is the very last sample, which must be exactly zero.
        samples[n - 1 - i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(out)));
    }
}

void mixInto(Samples& target, const Samples& source, std::size_t offset, float gain) noexcept {
    if (offset >= target.size()) return;
    const std::size_t n = std::min(source.size(), target.size() - offset);
    for (std::size_t i = 0; i < n; ++i) target[offset + i] += gain * source[i];
}

}  // namespace ck::sound
