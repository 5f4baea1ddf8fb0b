// The smallest rectangle of cells around some board cells, in 64 bits so that cells from a hostile
// level file cannot overflow its width. A bombed wall's parking cell is off the board and left out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include "game/level/pos_object.hpp"
#include "game/puzzle/board_rules.hpp"

namespace ck {

struct CellBounds {
    std::int64_t minX = std::numeric_limits<std::int64_t>::max();
    std::int64_t minY = std::numeric_limits<std::int64_t>::max();
    std::int64_t maxX = std::numeric_limits<std::int64_t>::min();
    std::int64_t maxY = std::numeric_limits<std::int64_t>::min();

    CellBounds& include(std::span<const PosObject> cells) noexcept {
        for (const PosObject& cell : cells) {
            if (cell == kBombedCell) continue;
            minX = std::min<std::int64_t>(minX, cell.posX);
            minY = std::min<std::int64_t>(minY, cell.posY);
            maxX = std::max<std::int64_t>(maxX, cell.posX);
            maxY = std::max<std::int64_t>(maxY, cell.posY);
        }
        return *this;
    }
    [[nodiscard]] bool empty() const noexcept { return minX > maxX; }
    [[nodiscard]] std::int64_t width() const noexcept { return empty() ? 0 : maxX - minX + 1; }
    [[nodiscard]] std::int64_t height() const noexcept { return empty() ? 0 : maxY - minY + 1; }
};

}  // namespace ck
