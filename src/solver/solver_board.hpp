// The stage as the solver sees it: a padded grid of cell indices with the walkable floor, the goals, the
// start and the push distances, all derived from the stage record the game plays.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/result.hpp"
#include "game/level/stage.hpp"
#include "game/puzzle/board_rules.hpp"

namespace ck::solver {

using Cell = std::uint16_t;

inline constexpr std::uint16_t kUnreachable = 0xFFFF;

// Directions in the order the solver tries them, with their solution letters.
inline constexpr std::array<char, 4> kDirectionLetters{'u', 'd', 'l', 'r'};
inline constexpr std::array<std::int32_t, 4> kDirectionX{0, 0, -1, 1};
inline constexpr std::array<std::int32_t, 4> kDirectionY{-1, 1, 0, 0};

struct SolverBoard {
    std::int32_t width = 0;  // padded: one blocked cell on every side, so no neighbour lookup leaves the grid
    std::int32_t height = 0;
    std::int32_t originX = 0;  // stage column of padded column 1
    std::int32_t originY = 0;
    std::array<std::int32_t, 4> offset{};  // cell index step of each direction
    std::vector<std::uint8_t> floor;       // a piece can stand here: a floor tile and no wall of any kind
    std::vector<std::uint8_t> goal;
    std::vector<Cell> goals;
    std::vector<Cell> boxes;  // sorted
    Cell player = 0;
    // pushDistance[g * cellCount + c]: fewest pushes that bring a box from c to goal g when no other box is
    // in the way; kUnreachable when none do.
    std::vector<std::uint16_t> pushDistance;
    std::vector<std::uint8_t> dead;  // no goal can be reached by pushes from here

    [[nodiscard]] std::size_t cellCount() const noexcept { return floor.size(); }
    [[nodiscard]] Cell cellAt(std::int32_t stageX, std::int32_t stageY) const noexcept {
        return static_cast<Cell>((stageY - originY + 1) * width + (stageX - originX + 1));
    }
    [[nodiscard]] std::int32_t stageX(Cell c) const noexcept { return c % width - 1 + originX; }
    [[nodiscard]] std::int32_t stageY(Cell c) const noexcept { return c / width - 1 + originY; }
};

// Push distances as SolverBoard::pushDistance over `floor` instead of the board's own (the board with
// some cells walled up); a goal walled up is reached by no box.
[[nodiscard]] std::vector<std::uint16_t> pushDistancesOver(const SolverBoard& board,
                                                           const std::vector<std::uint8_t>& floor);

// Any position the board rules can hold: a level's start or a board in play (bombed walls included).
// Fails for a board the solver cannot represent (more than 65 000 cells; the game's own bounds keep
// every stage it can build far below that) and for two boxes on one cell.
[[nodiscard]] Result<SolverBoard> solverBoardOf(const BoardCells& cells);
// The stage's start; fails as above and for a stage without a character.
[[nodiscard]] Result<SolverBoard> solverBoardOf(const Stage& stage);

}  // namespace ck::solver
