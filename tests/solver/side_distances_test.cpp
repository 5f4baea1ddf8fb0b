#include "solver/side_distances.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "game/level/stage.hpp"

namespace ck::solver {
namespace {

SolverBoard boardOf(std::vector<std::string> rows) {
    MapData data{std::move(rows), ""};
    const auto stage = buildStage(data);
    EXPECT_TRUE(stage.ok()) << stage.error();
    auto board = solverBoardOf(stage.value());
    EXPECT_TRUE(board.ok());
    return std::move(board).value();
}

// The reference: fewest pushes of one box from `box` to `goal` with the player on `player`, by a
// search over every (box, player) pair where a walk costs nothing and a push one.
std::uint16_t fewestPushes(const SolverBoard& board, Cell box, Cell player, Cell goal) {
    const std::size_t cells = board.cellCount();
    std::vector<std::uint16_t> best(cells * cells, kUnreachable);
    std::deque<std::pair<Cell, Cell>> queue{{box, player}};
    best[box * cells + player] = 0;
    while (!queue.empty()) {
        const auto [b, p] = queue.front();
        queue.pop_front();
        const std::uint16_t d = best[b * cells + p];
        if (b == goal) return d;
        for (const std::int32_t off : board.offset) {
            const auto next = static_cast<Cell>(p + off);
            if (!board.floor[next]) continue;
            const bool push = next == b;
            const auto boxTo = static_cast<Cell>(b + off);
            if (push && !board.floor[boxTo]) continue;
            const Cell nb = push ? boxTo : b;
            const std::uint16_t nd = static_cast<std::uint16_t>(d + (push ? 1 : 0));
            std::uint16_t& seen = best[nb * cells + next];
            if (nd >= seen) continue;
            seen = nd;
            if (push)
                queue.push_back({nb, next});
            else
                queue.push_front({nb, next});
        }
    }
    return kUnreachable;
}

// In a corridor the box stands between the player and its far side: it can go on, never back.
TEST(SideDistances, ABoxInACorridorCannotBeTurned) {
    const SolverBoard board = boardOf({"########", "#.@$   #", "########"});
    const SideDistances sides(board);
    ASSERT_TRUE(sides.available());
    const Cell box = board.boxes[0];
    const auto farSide = static_cast<Cell>(box + 1);
    EXPECT_EQ(board.pushDistance[box], 2) << "the plain push distance lets the player stand anywhere";
    EXPECT_EQ(sides.distance(0, box, sides.sidesOf(box, board.player)), kUnreachable);
    EXPECT_FALSE(sides.everySide(box, sides.sidesOf(box, board.player)));
    EXPECT_EQ(sides.distance(0, box, sides.sidesOf(box, farSide)), 2);
}

// On random rooms, for every box cell, player cell and goal, the distance is the true fewest pushes
// of a box alone on the board.
TEST(SideDistances, MatchesTheFewestPushesOfALoneBox) {
    std::mt19937 dice(11);
    for (int room = 0; room < 12; ++room) {
        std::vector<std::string> rows(7, std::string(8, '#'));
        for (std::size_t y = 1; y < 6; ++y)
            for (std::size_t x = 1; x < 7; ++x) rows[y][x] = dice() % 4 == 0 ? '#' : ' ';
        rows[1][1] = '@';
        rows[1][2] = '$';
        rows[5][6] = '.';
        rows[5][5] = '.';
        rows[4][6] = '$';
        const SolverBoard board = boardOf(rows);
        const SideDistances sides(board);
        ASSERT_TRUE(sides.available());
        for (std::size_t g = 0; g < board.goals.size(); ++g) {
            for (Cell box = 0; box < board.cellCount(); ++box) {
                if (!board.floor[box]) continue;
                for (Cell player = 0; player < board.cellCount(); ++player) {
                    if (!board.floor[player] || player == box) continue;
                    ASSERT_EQ(sides.distance(g, box, sides.sidesOf(box, player)),
                              fewestPushes(board, box, player, board.goals[g]))
                        << "room " << room << ", goal " << g << ", box " << box << ", player " << player;
                }
            }
        }
    }
}

// A board beyond the size it is worked out for goes without.
TEST(SideDistances, NotOnHugeBoards) {
    std::vector<std::string> rows(36, "#" + std::string(34, ' ') + "#");
    rows.front() = rows.back() = std::string(36, '#');
    rows[1][1] = '@';
    rows[2][2] = '$';
    rows[3][3] = '.';
    EXPECT_FALSE(SideDistances(boardOf(rows)).available());
}

}  // namespace
}  // namespace ck::solver
