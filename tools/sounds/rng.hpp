// Deterministic noise source: the same seed gives the same clip on every machine and compiler.
#pragma once

#include <cstdint>

namespace ck::sound {

// splitmix64: tiny, fast and with no platform-dependent state, unlike <random>'s distributions,
// whose output may differ between standard libraries.
class Rng {
public:
    explicit Rng(std::uint64_t seed) noexcept : state_(seed) {}

    std::uint64_t next() noexcept {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() noexcept { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    double bipolar() noexcept { return uniform() * 2.0 - 1.0; }
    // Uniform in [lo, hi).
    double range(double lo, double hi) noexcept { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t state_;
};

}  // namespace ck::sound
