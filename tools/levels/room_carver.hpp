// Carves the empty room of a generated stage: floor and walls only, connected, inside a ring of walls.
#pragma once

#include <cstdint>
#include <optional>

#include "levels/layout.hpp"
#include "levels/rng.hpp"

namespace ck::levels {

struct RoomShape {
    std::int32_t minWidth;  // interior, walls excluded
    std::int32_t maxWidth;
    std::int32_t minHeight;
    std::int32_t maxHeight;
    std::int32_t minFloor;
    std::int32_t maxFloor;
    std::int32_t maxOpenBlocks;  // how many fully open 3x3 squares are tolerated
};

// A room made of a few overlapping rectangles with some single pillars set into it; every floor cell is
// reachable from every other. Empty when this attempt missed the shape asked for (the caller draws again).
[[nodiscard]] std::optional<Grid> carveRoom(Rng& rng, const RoomShape& shape);

[[nodiscard]] std::int32_t floorCount(const Grid& grid) noexcept;
// How many fully open 3x3 squares of floor the room has.
[[nodiscard]] std::int32_t openBlocks(const Grid& g);
// Floor cells beside (x, y), not counting diagonals.
[[nodiscard]] std::int32_t floorNeighbours(const Grid& g, std::int32_t x, std::int32_t y);
[[nodiscard]] bool floorConnected(const Grid& grid);

}  // namespace ck::levels
