// Filters and small room effects.
#include "sounds/filters.hpp"

#include <algorithm>
#include <cmath>

#include "sounds/signal.hpp"

namespace ck::sound {

// Shapes sound one sample at a time, with each object keeping its own memory between calls.
// Setting a cutoff recomputes coefficients but leaves that memory alone, so a recipe can sweep a
// filter mid-sound without a jump. Reverb and Echo store input plus filtered feedback in circular
// buffers and return only the delayed signal, so the caller mixes in the dry sound.
void OnePole::setCutoff(double hz, double sampleRate) noexcept {
    coefficient_ = 1.0 - std::exp(-kTwoPi * std::max(hz, 0.0) / sampleRate);
}

float OnePole::lowpass(float x) noexcept {
    state_ += coefficient_ * (static_cast<double>(x) - state_);
    return static_cast<float>(state_);
}

void Svf::set(double cutoffHz, double q, double sampleRate) noexcept {
    // The tangent below runs off to infinity at half the sample rate; stopping at 0.45 of the rate
    // keeps g near 6.3 at most.
    const double cutoff = std::clamp(cutoffHz, 10.0, 0.45 * sampleRate);
    const double g = std::tan(kPi * cutoff / sampleRate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

// Solves both integrators together from their stored states: v1 is the band output, v2 the low. At
// the cutoff the band gain equals q, so a sharper filter is also louder there.
Svf::Out Svf::process(float x) noexcept {
    const double v3 = static_cast<double>(x) - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {static_cast<float>(v2), static_cast<float>(v1),
            static_cast<float>(static_cast<double>(x) - k_ * v1 - v2)};
}

namespace {

// Mutually prime lengths at 44.1 kHz keep the combs from ringing on one shared pitch.
constexpr std::array<double, 8> kCombLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<double, 4> kAllpassLengths{556, 441, 341, 225};

std::vector<float> delayBuffer(double lengthAt44k, double sampleRate) {
    // At 48 kHz a length of 1116 becomes 1215 samples, still 25.3 ms. The minimum of one keeps the
    // modulo in process valid.
    const auto n = static_cast<std::size_t>(std::max(1.0, std::round(lengthAt44k * sampleRate / 44100.0)));
    return std::vector<float>(n, 0.0F);
}

}  // namespace

Reverb::Reverb(double sampleRate, double size, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(size, 0.0, 1.0))),
      damping_(static_cast<float>(std::clamp(damping, 0.0, 0.95))) {
    for (std::size_t i = 0; i < combs_.size(); ++i)
        combs_[i].buffer = delayBuffer(kCombLengths[i], sampleRate);
    for (std::size_t i = 0; i < allpasses_.size(); ++i) {
        allpasses_[i].buffer = delayBuffer(kAllpassLengths[i], sampleRate);
    }
}

float Reverb::process(float x) noexcept {
    float sum = 0.0F;
    for (Line& comb : combs_) {
        const float out = comb.buffer[comb.index];
        // This smoothing has unity gain at low frequencies, so the loop gain never exceeds
        // feedback_, at most 0.98, and the tail dies away.
        comb.filter = out * (1.0F - damping_) + comb.filter * damping_;
        comb.buffer[comb.index] = x + comb.filter * feedback_;
        comb.index = (comb.index + 1) % comb.buffer.size();
        sum += out;
    }
    float y = sum * 0.125F;
    for (Line& allpass : allpasses_) {
        const float delayed = allpass.buffer[allpass.index];
        allpass.buffer[allpass.index] = y + delayed * 0.5F;
        allpass.index = (allpass.index + 1) % allpass.buffer.size();
        y = delayed - y;
    }
    return y;
}

Echo::Echo(double delaySeconds, double feedback, double toneHz, double sampleRate)
    : buffer_(std::max<std::size_t>(1, sampleCount(delaySeconds, sampleRate)), 0.0F),
      feedback_(static_cast<float>(std::clamp(feedback, 0.0, 0.9))) {
    tone_.setCutoff(toneHz, sampleRate);
}

float Echo::process(float x) noexcept {
    const float delayed = buffer_[index_];
    // Only the feedback is filtered, so the first repeat returns at full level and brightness.
    buffer_[index_] = x + tone_.lowpass(delayed) * feedback_;
    index_ = (index_ + 1) % buffer_.size();
    return delayed;
}

}  // namespace ck::sound
