#include "levels/room_templates.hpp"

#include <algorithm>

namespace ck::levels {

namespace {

constexpr std::array<std::string_view, kRoomTemplates.size()> kNames{"halls",     "corridors", "doors",
                                                                     "goal room", "irregular", "pillars"};

struct Cell {
    std::int32_t x, y;
};
constexpr std::array<Cell, 4> kSteps{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};

void fillRect(Grid& g, std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h, char c) {
    for (std::int32_t y = y0; y < y0 + h; ++y) {
        for (std::int32_t x = x0; x < x0 + w; ++x) {
            if (x >= 1 && y >= 1 && x < g.width - 1 && y < g.height - 1) g.at(x, y) = c;
        }
    }
}

// A wall set into open floor at (x, y) where it keeps the floor connected and seals no cell off.
void tryPillar(Grid& g, std::int32_t x, std::int32_t y) {
    if (g.at(x, y) != ' ' || floorNeighbours(g, x, y) < 3) return;
    g.at(x, y) = '#';
    bool keep = floorConnected(g);
    for (const Cell s : kSteps) {
        if (keep && g.at(x + s.x, y + s.y) == ' ' && floorNeighbours(g, x + s.x, y + s.y) == 0) keep = false;
    }
    if (!keep) g.at(x, y) = ' ';
}

void addPillars(Grid& g, Rng& rng, std::int32_t tries, std::int32_t minFloor) {
    for (std::int32_t i = 0; i < tries && floorCount(g) > minFloor; ++i)
        tryPillar(g, rng.between(1, g.width - 2), rng.between(1, g.height - 2));
}

// Wide open floor makes boxes easy to walk around: pillars go into the middles of open 3x3 squares
// until few are left, so a hall or a lattice with gaps still fits the shape asked for.
void breakOpenBlocks(Grid& g, Rng& rng, const RoomShape& shape) {
    for (std::int32_t round = 0; round < 64 && openBlocks(g) > shape.maxOpenBlocks; ++round) {
        if (floorCount(g) <= shape.minFloor) return;
        std::vector<Cell> middles;
        for (std::int32_t y = 2; y + 2 < g.height; ++y) {
            for (std::int32_t x = 2; x + 2 < g.width; ++x) {
                bool open = true;
                for (std::int32_t dy = -1; dy <= 1 && open; ++dy) {
                    for (std::int32_t dx = -1; dx <= 1 && open; ++dx) open = g.at(x + dx, y + dy) == ' ';
                }
                if (open) middles.push_back({x, y});
            }
        }
        if (middles.empty()) return;
        const Cell m = middles[rng.below(static_cast<std::uint32_t>(middles.size()))];
        tryPillar(g, m.x, m.y);
    }
}

// A tunnel from (x, y): straight runs of 2 to 5 cells with turns, one cell wide, until it has
// `length` cells or meets the outer wall.
void carveTunnel(Grid& g, Rng& rng, std::int32_t x, std::int32_t y, std::int32_t length) {
    std::uint32_t dir = rng.below(4);
    for (std::int32_t carved = 0; carved < length;) {
        const std::int32_t run = rng.between(2, 5);
        for (std::int32_t k = 0; k < run && carved < length; ++k) {
            const std::int32_t nx = x + kSteps[dir].x;
            const std::int32_t ny = y + kSteps[dir].y;
            if (nx < 1 || ny < 1 || nx > g.width - 2 || ny > g.height - 2) break;
            x = nx;
            y = ny;
            g.at(x, y) = ' ';
            ++carved;
        }
        // Turn left or right, never back onto itself.
        dir = dir < 2 ? 2 + rng.below(2) : rng.below(2);
        if (rng.percent(15)) break;
    }
}

Cell randomFloor(const Grid& g, Rng& rng) {
    std::vector<Cell> cells;
    for (std::int32_t y = 1; y < g.height - 1; ++y) {
        for (std::int32_t x = 1; x < g.width - 1; ++x) {
            if (g.at(x, y) == ' ') cells.push_back({x, y});
        }
    }
    return cells.empty() ? Cell{g.width / 2, g.height / 2}
                         : cells[rng.below(static_cast<std::uint32_t>(cells.size()))];
}

// A small hall, and tunnels that leave it and end in little chambers.
Grid corridors(Rng& rng, std::int32_t w, std::int32_t h) {
    Grid g(w + 2, h + 2, '#');
    const std::int32_t hw = rng.between(3, std::max(3, w * 2 / 3));
    const std::int32_t hh = rng.between(3, std::max(3, h * 2 / 3));
    fillRect(g, 1 + rng.between(0, w - hw), 1 + rng.between(0, h - hh), hw, hh, ' ');
    // Bigger boards get more tunnels, so the floor grows with the board and does not stay a few lines.
    const std::int32_t tunnels = rng.between(2, 4) + w * h / 40;
    for (std::int32_t t = 0; t < tunnels; ++t) {
        const Cell from = randomFloor(g, rng);
        carveTunnel(g, rng, from.x, from.y, rng.between(4, w + h));
        if (rng.percent(60)) {
            const Cell end = randomFloor(g, rng);
            fillRect(g, end.x, end.y, rng.between(2, 3), rng.between(2, 3), ' ');
        }
    }
    return g;
}

// The whole floor split by one or two walls across it, each with one or two doors.
Grid doors(Rng& rng, std::int32_t w, std::int32_t h) {
    Grid g(w + 2, h + 2, '#');
    fillRect(g, 1, 1, w, h, ' ');
    const bool vertical = w >= h ? true : false;
    const std::int32_t span = vertical ? w : h;
    const std::int32_t cuts = span >= 9 && rng.percent(60) ? 2 : 1;
    for (std::int32_t c = 1; c <= cuts; ++c) {
        const std::int32_t at = 1 + c * span / (cuts + 1) + rng.between(-1, 1);
        const std::int32_t across = vertical ? h : w;
        for (std::int32_t k = 1; k <= across; ++k) (vertical ? g.at(at, k) : g.at(k, at)) = '#';
        const std::int32_t doorCount = across >= 6 && rng.percent(50) ? 2 : 1;
        for (std::int32_t d = 0; d < doorCount; ++d) {
            const std::int32_t k = rng.between(1, across);
            (vertical ? g.at(at, k) : g.at(k, at)) = ' ';
        }
    }
    return g;
}

// Open floor whose edge is eaten away cell by cell, so the outline is ragged.
Grid irregular(Rng& rng, std::int32_t w, std::int32_t h) {
    Grid g(w + 2, h + 2, '#');
    fillRect(g, 1, 1, w, h, ' ');
    const std::int32_t bites = (w + h) * 2;
    for (std::int32_t i = 0; i < bites; ++i) {
        const std::int32_t x = rng.between(1, w);
        const std::int32_t y = rng.between(1, h);
        if (g.at(x, y) != ' ' || floorNeighbours(g, x, y) > 3) continue;
        g.at(x, y) = '#';
        if (!floorConnected(g)) g.at(x, y) = ' ';
    }
    return g;
}

// Pillars on a regular lattice, a few of them left out or moved by one.
Grid pillars(Rng& rng, std::int32_t w, std::int32_t h) {
    Grid g(w + 2, h + 2, '#');
    fillRect(g, 1, 1, w, h, ' ');
    const std::int32_t step = rng.between(2, 3);
    for (std::int32_t y = 2; y < h; y += step) {
        for (std::int32_t x = 2; x < w; x += step) {
            if (rng.percent(25)) continue;
            const Cell s = rng.percent(30) ? kSteps[rng.below(4)] : Cell{0, 0};
            g.at(std::clamp(x + s.x, 1, w), std::clamp(y + s.y, 1, h)) = '#';
        }
    }
    return g;
}

// A hall with a small room off it, reached through one door: the goals go in there.
std::optional<CarvedRoom> goalRoom(Rng& rng, const RoomShape& shape, std::int32_t w, std::int32_t h) {
    CarvedRoom room;
    room.grid = Grid(w + 2, h + 2, '#');
    Grid& g = room.grid;
    const std::int32_t gw = rng.between(2, std::max(2, std::min(4, w / 3)));
    const std::int32_t gh = rng.between(2, std::max(2, std::min(4, h / 2)));
    const std::int32_t gy = 1 + rng.between(0, h - gh);
    // The goal room sits at the left edge; the hall starts two columns to its right.
    fillRect(g, 1, gy, gw, gh, ' ');
    fillRect(g, gw + 2, 1, w - gw - 1, h, ' ');
    g.at(gw + 1, gy + rng.between(0, gh - 1)) = ' ';
    addPillars(g, rng, w * h / 4, shape.minFloor);
    room.goalArea.assign(g.cells.size(), 0);
    for (std::int32_t y = gy; y < gy + gh; ++y) {
        for (std::int32_t x = 1; x <= gw; ++x) {
            // A pillar may have gone into the goal room: only its floor takes goals.
            const auto i = static_cast<std::size_t>(y * g.width + x);
            room.goalArea[i] = g.cells[i] == ' ' ? 1 : 0;
        }
    }
    return room;
}

}  // namespace

std::string_view templateName(RoomTemplate kind) noexcept {
    return kNames[static_cast<std::size_t>(kind)];
}

std::optional<RoomTemplate> templateNamed(std::string_view name) noexcept {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return kRoomTemplates[i];
    }
    return std::nullopt;
}

std::optional<CarvedRoom> carveTemplate(RoomTemplate kind, Rng& rng, const RoomShape& shape) {
    std::int32_t w = rng.between(shape.minWidth, shape.maxWidth);
    std::int32_t h = rng.between(shape.minHeight, shape.maxHeight);
    // The templates that start from a full rectangle keep most of it as floor: a smaller rectangle
    // instead of one that could only miss the floor count. Halls and corridors use the whole board.
    // A lattice of pillars keeps about nine tenths of its rectangle.
    if (kind != RoomTemplate::Halls && kind != RoomTemplate::Corridors) {
        const std::int32_t kept = kind == RoomTemplate::Pillars ? 9 : 4;
        while (w * h * kept > shape.maxFloor * (kept + 1) && std::max(w, h) > 4) {
            if (w >= h)
                --w;
            else
                --h;
        }
    }
    std::optional<CarvedRoom> room;
    switch (kind) {
        case RoomTemplate::Halls:
            if (auto g = carveRoom(rng, shape)) room = CarvedRoom{std::move(*g), {}};
            return room;
        case RoomTemplate::GoalRoom:
            room = goalRoom(rng, shape, w, h);
            break;
        case RoomTemplate::Corridors:
            room = CarvedRoom{corridors(rng, w, h), {}};
            break;
        case RoomTemplate::Doors:
            room = CarvedRoom{doors(rng, w, h), {}};
            addPillars(room->grid, rng, w * h / 5, shape.minFloor);
            break;
        case RoomTemplate::Irregular:
            room = CarvedRoom{irregular(rng, w, h), {}};
            addPillars(room->grid, rng, w * h / 5, shape.minFloor);
            break;
        case RoomTemplate::Pillars:
            room = CarvedRoom{pillars(rng, w, h), {}};
            break;
    }
    breakOpenBlocks(room->grid, rng, shape);
    // Pillars that broke up open floor may stand in the goal room too.
    for (std::size_t i = 0; i < room->goalArea.size(); ++i) {
        if (room->grid.cells[i] != ' ') room->goalArea[i] = 0;
    }
    const Grid& g = room->grid;
    const std::int32_t floor = floorCount(g);
    if (floor < shape.minFloor || floor > shape.maxFloor || !floorConnected(g)) return std::nullopt;
    if (openBlocks(g) > shape.maxOpenBlocks) return std::nullopt;
    return room;
}

}  // namespace ck::levels
