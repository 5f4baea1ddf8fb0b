// A solver board built from a few rows of text, with its boxes marked, for the tests of the solver's
// parts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/level/stage.hpp"
#include "solver/solver_board.hpp"

namespace ck::solver {

struct BoardOfRows {
    SolverBoard board;
    std::vector<std::uint8_t> boxHere;  // 1 on every box cell
};

// Fails the test (and returns an empty board) for rows the game cannot build.
inline BoardOfRows boardOfRows(const std::vector<std::string>& rows) {
    MapData data{rows, ""};
    const auto stage = buildStage(data);
    EXPECT_TRUE(stage.ok()) << stage.error();
    if (!stage.ok()) return {};
    auto built = solverBoardOf(stage.value());
    EXPECT_TRUE(built.ok());
    if (!built.ok()) return {};
    BoardOfRows out{std::move(built).value(), {}};
    out.boxHere.assign(out.board.cellCount(), 0);
    for (const Cell b : out.board.boxes) out.boxHere[b] = 1;
    return out;
}

}  // namespace ck::solver
