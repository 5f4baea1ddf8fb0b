// The parsed stage record: the starting layout of a stage and its reference solution.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/result.hpp"
#include "game/level/map_data.hpp"
#include "game/level/pos_object.hpp"

namespace ck {

// Every list is in reading order (row by row from row 0, left to right); the board creates one piece per
// entry in exactly this order and relies on it to put each piece back on its own starting cell.
struct Stage {
    std::optional<PosObject> character;  // the later "@"/"+" in reading order; absent only while parsing
    std::vector<PosObject> box;
    std::vector<PosObject> point;  // goals
    std::vector<PosObject>
        wall;  // "#", spaces before a row's first "#", then the cells evening out short rows
    std::vector<PosObject> inviWall;  // no grid character makes one
    std::vector<PosObject>
        caro;  // floor: every cell a piece can stand on, boxes, goals and the character included
    std::int32_t maxTarget = 0;      // characters in the solution: the three-star move target
    std::int32_t sizeCaro = 80;      // cell edge in board units: 80, 70 or 60 by floor count
    float scale = 1.0f;              // piece scale, sizeCaro / 80
    std::vector<PosObject> posHint;  // the solution as one-cell steps (column offset, row offset)
};

// Grids beyond this many rows or columns are refused: no phone screen shows them and a hostile file
// must not make the board allocate without bound.
inline constexpr std::int32_t kMaxStageRows = 100;
inline constexpr std::int32_t kMaxStageColumns = 100;

// Builds the stage record from a level file's record. Lower-cases `data.solution` in place first.
// Columns count characters (UTF-8 code points), not bytes. Unknown grid and solution characters are
// skipped, as is every "-" and "_" cell. Fails without building anything when the grid is absent, has more
// than kMaxStageRows rows or kMaxStageColumns columns, has no "@" or "+", or the solution is too long to
// count in 32 bits.
[[nodiscard]] Result<Stage> buildStage(MapData& data);

// A stage ends when a push covers the last free goal, so one without a box, without a goal or with
// more goals than boxes can never end; the error says which. Spare boxes do no harm.
[[nodiscard]] Status checkFinishable(const Stage& stage);

}  // namespace ck
