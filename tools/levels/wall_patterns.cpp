/*
 * Slides a 4x4 window over the rows one cell at a time, turns the walls of each telling window
 * into a bit mask, and reduces the mask to one value shared by its rotations and reflections. The
 * sorted, repeat-free result lets two stages be compared by looking for common values.
 */
#include "levels/wall_patterns.hpp"

#include <algorithm>
#include <array>
#include <bit>

namespace ck::levels {

namespace {

// Mirrors first, then makes clockwise quarter turns: with turn 1 and no mirror, the top left cell
// (bit 0) goes to the top right (bit 3).
std::uint16_t transformed(std::uint16_t mask, int turn, bool mirror) {
    std::uint16_t out = 0;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (!(mask >> (4 * r + c) & 1u)) continue;
            int x = mirror ? 3 - c : c;
            int y = r;
            for (int t = 0; t < turn; ++t) {
                const int nx = 3 - y;
                y = x;
                x = nx;
            }
            out = static_cast<std::uint16_t>(out | 1u << (4 * y + x));
        }
    }
    return out;
}

std::uint16_t canonical(std::uint16_t mask) {
    std::uint16_t best = mask;
    for (int turn = 0; turn < 4; ++turn) {
        for (const bool mirror : {false, true}) best = std::min(best, transformed(mask, turn, mirror));
    }
    return best;
}

}  // namespace

std::vector<std::uint16_t> wallPatterns(const std::vector<std::string>& rows) {
    std::vector<std::uint16_t> found;
    // Rows may differ in length; a cell past the end of a row counts as off the board.
    const auto cell = [&rows](std::size_t x, std::size_t y) { return x < rows[y].size() ? rows[y][x] : '-'; };
    for (std::size_t y = 0; y + 4 <= rows.size(); ++y) {
        std::size_t width = 0;
        for (std::size_t k = 0; k < 4; ++k) width = std::max(width, rows[y + k].size());
        for (std::size_t x = 0; x + 4 <= width; ++x) {
            std::uint16_t mask = 0;
            int walls = 0;
            bool onBoard = true;
            for (std::size_t k = 0; k < 16 && onBoard; ++k) {
                const char c = cell(x + k % 4, y + k / 4);
                onBoard = c != '-';
                if (c == '#') {
                    mask = static_cast<std::uint16_t>(mask | 1u << k);
                    ++walls;
                }
            }
            constexpr std::uint16_t kInner = (1u << 5) | (1u << 6) | (1u << 9) | (1u << 10);
            // At most 11 walls among 16 cells leaves five that are not walls.
            if (!onBoard || walls < 5 || walls > 11 || std::popcount(static_cast<unsigned>(mask & kInner)) < 2) continue;
            found.push_back(canonical(mask));
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace ck::levels
