// A small random generator with a fixed algorithm, so a seed gives the same stages on every platform and
// standard library (the standard distributions are not specified bit for bit).
#pragma once

#include <cstdint>

namespace ck::levels {

class Rng {
public:
    explicit Rng(std::uint64_t seed) noexcept {
        std::uint64_t s = seed;
        for (std::uint64_t& word : state_) word = splitMix(s);
    }

    // An independent stream for one piece of work, e.g. (seed, tier, candidate): the result of that work then
    // never depends on which thread did it or in which order.
    static Rng forStream(std::uint64_t seed, std::uint64_t a, std::uint64_t b) noexcept {
        std::uint64_t s = seed ^ (a * 0xD1B54A32D192ED03ULL) ^ (b * 0x8CB92BA72F3D8DD7ULL);
        return Rng(splitMix(s));
    }

    std::uint64_t next() noexcept {  // xoshiro256**
        const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

    // Uniform in [0, n); n > 0.
    std::uint32_t below(std::uint32_t n) noexcept {
        const std::uint64_t limit = (~std::uint64_t{0}) - (~std::uint64_t{0}) % n;
        std::uint64_t x = next();
        while (x >= limit) x = next();
        return static_cast<std::uint32_t>(x % n);
    }

    // Uniform in [lo, hi].
    std::int32_t between(std::int32_t lo, std::int32_t hi) noexcept {
        return lo + static_cast<std::int32_t>(below(static_cast<std::uint32_t>(hi - lo + 1)));
    }

    bool percent(std::uint32_t p) noexcept { return below(100) < p; }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) noexcept { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t splitMix(std::uint64_t& s) noexcept {
        std::uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    std::uint64_t state_[4]{};
};

}  // namespace ck::levels
