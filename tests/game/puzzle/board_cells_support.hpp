// Board cells from a few rows of level text, for the tests of the pure board searches and rules.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"
#include "game/puzzle/board_rules.hpp"

namespace ck::test {

using Rows = std::vector<std::string>;

inline BoardCells boardOf(const Rows& rows) {
    MapData data{rows, ""};
    auto stage = buildStage(data);
    EXPECT_TRUE(stage.ok()) << (stage.ok() ? "" : stage.error());
    return stage.ok() ? cellsOf(stage.value()) : BoardCells{};
}

}  // namespace ck::test
