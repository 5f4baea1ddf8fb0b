// Zobrist keys for positions: one random word per (cell, box) and per (cell, player), fixed for every run
// so that searches, and the stages chosen from them, are reproducible.
#pragma once

#include <cstdint>
#include <vector>

namespace ck::solver {

class ZobristKeys {
public:
    explicit ZobristKeys(std::size_t cells) : box_(cells), player_(cells) {
        std::uint64_t state = 0x9E3779B97F4A7C15ULL;
        for (std::size_t i = 0; i < cells; ++i) {
            box_[i] = next(state);
            player_[i] = next(state);
        }
        terminal_ = next(state);
    }

    [[nodiscard]] std::uint64_t box(std::size_t cell) const noexcept { return box_[cell]; }
    [[nodiscard]] std::uint64_t player(std::size_t cell) const noexcept { return player_[cell]; }
    // Marks a position reached by the push that ends the stage, so that it never merges with the same
    // layout reached otherwise (which, with extra boxes, does not end it).
    [[nodiscard]] std::uint64_t terminal() const noexcept { return terminal_; }

private:
    static std::uint64_t next(std::uint64_t& state) noexcept {  // splitmix64
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    std::vector<std::uint64_t> box_;
    std::vector<std::uint64_t> player_;
    std::uint64_t terminal_ = 0;
};

}  // namespace ck::solver
