// Seeded uniform random numbers (xoshiro128**): the same seed gives the same game.
#pragma once

#include <cstdint>

#include "engine/core/assert.hpp"

namespace ck {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) { reseed(seed); }

    void reseed(std::uint64_t seed) {
        for (auto& word : state_) {
            seed += 0x9e3779b97f4a7c15ull;  // splitmix64 spreads a small seed over the state
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            word = static_cast<std::uint32_t>(z ^ (z >> 31));
        }
    }

    [[nodiscard]] std::uint32_t next() {
        const std::uint32_t result = rotl(state_[1] * 5, 7) * 9;
        const std::uint32_t t = state_[1] << 9;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 11);
        return result;
    }

    // Integer in [min, max), like the engine's integer range.
    [[nodiscard]] int range(int min, int max) {
        CK_ASSERT(min < max, "empty random range");
        const auto span = static_cast<std::uint32_t>(max - min);
        return min + static_cast<int>(next() % span);
    }
    // Float in [min, max].
    [[nodiscard]] float range(float min, float max) {
        return min + (max - min) * static_cast<float>(next() >> 8) / static_cast<float>(1u << 24);
    }

private:
    static std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    std::uint32_t state_[4]{};
};

}  // namespace ck
