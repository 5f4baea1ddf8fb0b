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

// An open room of width x height floor cells with `boxes` boxes (on goals), filled row by row.
SolverBoard openRoom(std::int32_t width, std::int32_t height, std::int32_t boxes) {
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    std::vector<std::string> rows(h + 2, std::string(w + 2, '#'));
    for (std::size_t y = 1; y <= h; ++y) rows[y].replace(1, w, w, ' ');
    for (std::size_t i = 0; i < static_cast<std::size_t>(boxes); ++i) rows[1 + i / w][1 + i % w] = '*';
    rows[h][w] = '@';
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
        std::size_t bytes;
    };
    // A set is its rank when the count of sets fits in 64 bits, else each box its index.
    const Case kCases[] = {
        {4, 4, 3, 2},      // choose(16, 3) = 560: 10 bits
        {4, 4, 14, 1},     // choose(16, 14) = 120: more boxes than free cells
        {8, 8, 7, 4},      // choose(64, 7): 30 bits
        {12, 11, 10, 7},   // choose(132, 10): 49 bits
        {16, 16, 8, 7},    // choose(256, 8): 49 bits
        {30, 20, 13, 17},  // choose(600, 13) needs 88 bits: 13 indices of 10 bits, 130 bits
        {30, 20, 40, 50},  // 40 indices of 10 bits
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
