// One grid cell (column, row) or one step (column offset, row offset) on the board.
#pragma once

#include <cstdint>

namespace ck {

// Columns grow with the character index within a level-file row, rows with the row's index in the file.
struct PosObject {
    std::int32_t posX;
    std::int32_t posY;

    constexpr PosObject(std::int32_t x, std::int32_t y) noexcept : posX(x), posY(y) {}

    friend constexpr bool operator==(const PosObject&, const PosObject&) noexcept = default;
};

}  // namespace ck
