/*
 * Builds a random room by opening joined rectangles in a solid block of wall, then setting single
 * walls back into the floor. The counting and connectivity helpers only read the grid: carveRoom
 * uses them to undo bad pillars and to judge the finished room. Every random choice comes from the
 * caller's Rng in a fixed order, so adding or reordering a draw changes the room a seed gives.
 */
#include "levels/room_carver.hpp"

#include <vector>

namespace ck::levels {

namespace {

// Scans the rectangle grown by one cell on each side, so overlap counts as well as a shared edge.
// The four outer corners are skipped because a diagonal contact would not join the floor.
bool touchesFloor(const Grid& g, std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h) {
    for (std::int32_t y = y0 - 1; y <= y0 + h; ++y) {
        for (std::int32_t x = x0 - 1; x <= x0 + w; ++x) {
            const bool corner = (y == y0 - 1 || y == y0 + h) && (x == x0 - 1 || x == x0 + w);
            if (!corner && g.inside(x, y) && g.at(x, y) == ' ') return true;
        }
    }
    return false;
}

}  // namespace

// Overlapping squares count separately: an open 4x4 area scores 4.
std::int32_t openBlocks(const Grid& g) {
    std::int32_t count = 0;
    for (std::int32_t y = 1; y + 2 < g.height; ++y) {
        for (std::int32_t x = 1; x + 2 < g.width; ++x) {
            bool open = true;
            for (std::int32_t dy = 0; dy < 3 && open; ++dy) {
                for (std::int32_t dx = 0; dx < 3 && open; ++dx) open = g.at(x + dx, y + dy) == ' ';
            }
            count += open ? 1 : 0;
        }
    }
    return count;
}

// Has no bounds check of its own, so (x, y) must lie inside the outer ring.
std::int32_t floorNeighbours(const Grid& g, std::int32_t x, std::int32_t y) {
    return (g.at(x - 1, y) == ' ') + (g.at(x + 1, y) == ' ') + (g.at(x, y - 1) == ' ') +
           (g.at(x, y + 1) == ' ');
}

std::int32_t floorCount(const Grid& grid) noexcept {
    std::int32_t n = 0;
    for (const char c : grid.cells) n += isFloorChar(c) ? 1 : 0;
    return n;
}

bool floorConnected(const Grid& grid) {
    std::vector<std::uint8_t> seen(grid.cells.size(), 0);
    std::vector<std::size_t> stack;
    for (std::size_t i = 0; i < grid.cells.size() && stack.empty(); ++i) {
        if (isFloorChar(grid.cells[i])) {
            seen[i] = 1;
            stack.push_back(i);
        }
    }
    std::int32_t reached = 0;
    const auto w = static_cast<std::size_t>(grid.width);
    while (!stack.empty()) {
        const std::size_t c = stack.back();
        stack.pop_back();
        ++reached;
        // At index 0, c - 1 wraps to a huge value that the size test rejects. Row ends are not
        // tested: c + 1 from a last column is the next row's first cell, so the side walls must be
        // closed.
        for (const std::size_t n : {c - 1, c + 1, c - w, c + w}) {
            if (n < grid.cells.size() && !seen[n] && isFloorChar(grid.cells[n])) {
                seen[n] = 1;
                stack.push_back(n);
            }
        }
    }
    // A grid without floor counts as connected, 0 == 0.
    return reached == floorCount(grid);
}

std::optional<Grid> carveRoom(Rng& rng, const RoomShape& shape) {
    const std::int32_t width = rng.between(shape.minWidth, shape.maxWidth);
    const std::int32_t height = rng.between(shape.minHeight, shape.maxHeight);
    Grid g(width + 2, height + 2, '#');

    // Rooms read best as a few joined halls: overlapping rectangles, each touching what is carved so far.
    const std::int32_t rectangles = rng.between(2, 4);
    // Rejected rectangles use up tries but not r, so the room may end with fewer than drawn.
    for (std::int32_t r = 0, tries = 0; r < rectangles && tries < 40; ++tries) {
        const std::int32_t rw =
            r == 0 ? rng.between(std::max(2, width / 2), width) : rng.between(2, std::max(2, width - 1));
        const std::int32_t rh =
            r == 0 ? rng.between(std::max(2, height / 2), height) : rng.between(2, std::max(2, height - 1));
        const std::int32_t x0 = 1 + rng.between(0, width - rw);
        const std::int32_t y0 = 1 + rng.between(0, height - rh);
        if (r > 0 && !touchesFloor(g, x0, y0, rw, rh)) continue;
        for (std::int32_t y = y0; y < y0 + rh; ++y) {
            for (std::int32_t x = x0; x < x0 + rw; ++x) g.at(x, y) = ' ';
        }
        ++r;
    }

    // Pillars break up open floor, which is what makes boxes hard to route.
    const std::int32_t pillarTries = width * height / 3;
    // Each pillar takes one floor cell, so stopping at minFloor means pillars alone never push the
    // room below it.
    for (std::int32_t i = 0; i < pillarTries && floorCount(g) > shape.minFloor; ++i) {
        const std::int32_t x = rng.between(1, width);
        const std::int32_t y = rng.between(1, height);
        if (g.at(x, y) != ' ' || !rng.percent(60)) continue;
        g.at(x, y) = '#';
        bool keep = floorConnected(g);
        for (std::int32_t d = 0; d < 4 && keep; ++d) {
            const std::int32_t nx = x + (d == 2 ? -1 : d == 3 ? 1 : 0);
            const std::int32_t ny = y + (d == 0 ? -1 : d == 1 ? 1 : 0);
            if (g.at(nx, ny) == ' ' && floorNeighbours(g, nx, ny) == 0) keep = false;
        }
        if (!keep) g.at(x, y) = ' ';
    }

    const std::int32_t floor = floorCount(g);
    if (floor < shape.minFloor || floor > shape.maxFloor) return std::nullopt;
    if (openBlocks(g) > shape.maxOpenBlocks || !floorConnected(g)) return std::nullopt;
    return g;
}

}  // namespace ck::levels
