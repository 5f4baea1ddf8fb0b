#include "solver/box_packing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/level/stage.hpp"

namespace ck::solver {
namespace {

// An open room of width x height floor cells with `boxes` boxes and as many goals.
SolverBoard openRoom(std::int32_t width, std::int32_t height, std::int32_t boxes) {
    std::vector<std::string> rows(static_cast<std::size_t>(height + 2),
                                  std::string(static_cast<std::size_t>(width + 2), '#'));
    for (std::int32_t y = 1; y <= height; ++y)
        for (std::int32_t x = 1; x <= width; ++x)
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = ' ';
    for (std::int32_t i = 0; i < boxes; ++i) rows[1][static_cast<std::size_t>(1 + i)] = '*';
    rows[static_cast<std::size_t>(height)][1] = '@';
    MapData data{rows, ""};
    const auto stage = buildStage(data);
    EXPECT_TRUE(stage.ok()) << stage.error();
    auto board = solverBoardOf(stage.value());
    EXPECT_TRUE(board.ok());
    return std::move(board).value();
}

// Box sets packed and unpacked come back as they were, and two different sets never pack alike, for
// index widths that fall on, inside and across byte boundaries.
TEST(BoxPacking, RoundTripsAndKeepsPositionsApart) {
    struct Case {
        std::int32_t width, height, boxes;
        std::size_t bytes;  // floor cells -> bits a box -> bytes
    };
    const Case kCases[] = {
        {4, 4, 3, 2},      // 16 cells, 4 bits: 12 bits
        {8, 8, 7, 6},      // 64 cells, 6 bits: 42 bits
        {16, 16, 8, 8},    // 256 cells, exactly 8 bits
        {12, 11, 10, 10},  // 132 cells, 8 bits
        {30, 20, 13, 17},  // 600 cells, 10 bits: 130 bits
    };
    std::mt19937 dice(3);
    for (const Case& c : kCases) {
        const SolverBoard board = openRoom(c.width, c.height, c.boxes);
        const BoxPacking packing(board);
        ASSERT_EQ(packing.bytes(), c.bytes) << c.width << "x" << c.height;
        std::vector<Cell> floor;
        for (std::size_t cell = 0; cell < board.cellCount(); ++cell)
            if (board.floor[cell]) floor.push_back(static_cast<Cell>(cell));
        std::set<std::vector<std::uint8_t>> seen;
        std::set<std::vector<Cell>> sets;
        for (int trial = 0; trial < 300; ++trial) {
            std::shuffle(floor.begin(), floor.end(), dice);
            std::vector<Cell> boxes(floor.begin(), floor.begin() + c.boxes);
            std::sort(boxes.begin(), boxes.end());
            std::vector<std::uint8_t> packed(packing.bytes() + 1, 0xAB);
            packing.pack(boxes, packed.data());
            EXPECT_EQ(packed.back(), 0xAB) << "wrote past its bytes";
            packed.pop_back();
            std::vector<Cell> back(boxes.size());
            packing.unpack(packed.data(), back.data());
            ASSERT_EQ(back, boxes);
            if (sets.insert(boxes).second) {
                EXPECT_TRUE(seen.insert(packed).second) << "two sets packed alike";
            }
        }
    }
}

// A box that starts off the floor (a box on a tile the player cannot enter) still packs.
TEST(BoxPacking, ABoxOffTheFloor) {
    SolverBoard board = openRoom(3, 3, 2);
    board.floor[board.boxes[0]] = 0;
    const BoxPacking packing(board);
    std::vector<std::uint8_t> packed(packing.bytes());
    packing.pack(board.boxes, packed.data());
    std::vector<Cell> back(board.boxes.size());
    packing.unpack(packed.data(), back.data());
    EXPECT_EQ(back, board.boxes);
}

}  // namespace
}  // namespace ck::solver
