// Filters and small room effects; each object holds its own state and runs one sample at a time.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace ck::sound {

// First-order smoothing; the high-pass output is what the low-pass takes away.
class OnePole {
public:
    void setCutoff(double hz, double sampleRate) noexcept;
    [[nodiscard]] float lowpass(float x) noexcept;
    [[nodiscard]] float highpass(float x) noexcept { return x - lowpass(x); }

private:
    double coefficient_ = 1.0;
    double state_ = 0.0;
};

// Trapezoidal state-variable filter: stays stable while its cutoff sweeps every sample, which
// the wind, whoosh and bass recipes rely on. Cutoff is clamped below Nyquist.
class Svf {
public:
    struct Out {
        float low;
        float band;
        float high;
    };
    void set(double cutoffHz, double q, double sampleRate) noexcept;
    [[nodiscard]] Out process(float x) noexcept;

private:
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0, k_ = 1.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// A mono hall: eight damped combs into four all-passes (the classic Schroeder layout), sized
// for the sample rate so every rate sounds alike. `size` 0..1 scales the decay.
class Reverb {
public:
    Reverb(double sampleRate, double size, double damping);
    [[nodiscard]] float process(float x) noexcept;

private:
    struct Line {
        std::vector<float> buffer;
        std::size_t index = 0;
        float filter = 0.0F;
    };
    std::array<Line, 8> combs_;
    std::array<Line, 4> allpasses_;
    float feedback_;
    float damping_;
};

// A feedback echo with a darkening loop, so each repeat is softer and duller than the last.
class Echo {
public:
    Echo(double delaySeconds, double feedback, double toneHz, double sampleRate);
    [[nodiscard]] float process(float x) noexcept;

private:
    std::vector<float> buffer_;
    std::size_t index_ = 0;
    float feedback_;
    OnePole tone_;
};

}  // namespace ck::sound
