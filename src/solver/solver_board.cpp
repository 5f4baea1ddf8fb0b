/*
 * Turns a stage, or its lists of placed objects, into the flat grid the solver searches, and works
 * out how many pushes each cell is from each goal. The stage overload passes its cells to the
 * other one, which sizes the grid, marks floor, goals, boxes and player, and then fills in the
 * push distances and dead cells. Boards that can't be represented come back as an Error. The
 * distance search also takes a floor of its own, so it can be run again with further cells walled
 * off.
 */
#include "solver/solver_board.hpp"

#include <algorithm>
#include <limits>

namespace ck::solver {

namespace {

// Needs floor, goals and offset filled in first. A cell stays dead unless at least one goal's row
// reaches it, so a board without goals is dead everywhere.
void computePushDistances(SolverBoard& board) {
    const std::size_t cells = board.cellCount();
    board.pushDistance = pushDistancesOver(board, board.floor);
    board.dead.assign(cells, 1);
    for (std::size_t c = 0; c < cells; ++c) {
        for (std::size_t g = 0; g < board.goals.size(); ++g) {
            if (board.pushDistance[g * cells + c] != kUnreachable) board.dead[c] = 0;
        }
    }
}

}  // namespace

// One row of cellCount() entries per goal: with 30 cells, goal 1's distance from cell 7 is at 1 *
// 30 + 7 = 37. Other boxes are ignored, as is whether the player can walk round to the pushing
// side.
std::vector<std::uint16_t> pushDistancesOver(const SolverBoard& board,
                                             const std::vector<std::uint8_t>& floor) {
    const std::size_t cells = board.cellCount();
    std::vector<std::uint16_t> distances(board.goals.size() * cells, kUnreachable);
    std::vector<Cell> queue;
    queue.reserve(cells);
    for (std::size_t g = 0; g < board.goals.size(); ++g) {
        std::uint16_t* dist = distances.data() + g * cells;
        const Cell goal = board.goals[g];
        if (!floor[goal] && board.floor[goal]) continue;  // walled up: no box reaches it
        queue.assign(1, goal);
        dist[goal] = 0;
        // Pull the box backwards: it came to `to` from `from` with the player standing behind `from`.
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const Cell to = queue[head];
            for (const std::int32_t off : board.offset) {
                const auto from = static_cast<Cell>(to - off);
                const auto behind = static_cast<Cell>(to - 2 * off);
                // With off = 1 and to = 10, the player on 8 pushes the box from 9 to 10.
                // floor[from] must be tested first: beyond a non-floor edge cell, behind may lie
                // outside the grid. The first visit is the shortest, as the queue runs in order of
                // distance.
                if (floor[from] && floor[behind] && dist[from] == kUnreachable) {
                    dist[from] = static_cast<std::uint16_t>(dist[to] + 1);
                    queue.push_back(from);
                }
            }
        }
    }
    return distances;
}

Result<SolverBoard> solverBoardOf(const BoardCells& cells) {
    // Starting from the player's cell keeps the bounds valid when the lists are empty.
    std::int32_t minX = cells.character.posX, maxX = minX;
    std::int32_t minY = cells.character.posY, maxY = minY;
    for (const auto* list : {&cells.caro, &cells.box, &cells.point}) {
        for (const PosObject& cell : *list) {
            minX = std::min(minX, cell.posX);
            maxX = std::max(maxX, cell.posX);
            minY = std::min(minY, cell.posY);
            maxY = std::max(maxY, cell.posY);
        }
    }
    const std::int64_t width = static_cast<std::int64_t>(maxX) - minX + 3;
    const std::int64_t height = static_cast<std::int64_t>(maxY) - minY + 3;
    // The product is taken in 64 bits, so widely spread coordinates are refused here instead of
    // overflowing.
    if (width * height > std::numeric_limits<Cell>::max()) return Error{"the board is too large to solve"};

    SolverBoard board;
    board.width = static_cast<std::int32_t>(width);
    board.height = static_cast<std::int32_t>(height);
    board.originX = minX;
    board.originY = minY;
    board.offset = {-board.width, board.width, -1, 1};
    const auto count = static_cast<std::size_t>(width * height);
    board.floor.assign(count, 0);
    board.goal.assign(count, 0);
    for (const PosObject& tile : cells.caro) board.floor[board.cellAt(tile.posX, tile.posY)] = 1;
    // A wall stands on a floor tile of its own; a bombed one is parked outside the board and no longer
    // blocks, so its tile is floor.
    for (const auto* blockers : {&cells.wall, &cells.inviWall}) {
        for (const PosObject& w : *blockers) {
            // Walls did not count towards the bounds, so one may lie outside them and must not be
            // turned into an index.
            if (w.posX >= minX && w.posX <= maxX && w.posY >= minY && w.posY <= maxY) {
                board.floor[board.cellAt(w.posX, w.posY)] = 0;
            }
        }
    }
    for (const PosObject& p : cells.point) {
        const Cell c = board.cellAt(p.posX, p.posY);
        // A repeated goal is kept once, since each entry in goals gets its own distance row.
        if (!board.goal[c]) {
            board.goal[c] = 1;
            board.goals.push_back(c);
        }
    }
    for (const PosObject& b : cells.box) board.boxes.push_back(board.cellAt(b.posX, b.posY));
    std::sort(board.boxes.begin(), board.boxes.end());
    // No board the rules build has two; the search would lose one of them.
    if (std::adjacent_find(board.boxes.begin(), board.boxes.end()) != board.boxes.end())
        return Error{"two boxes stand on one cell"};
    board.player = board.cellAt(cells.character.posX, cells.character.posY);
    computePushDistances(board);
    return board;
}

Result<SolverBoard> solverBoardOf(const Stage& stage) {
    if (!stage.character) return Error{"the stage has no character"};
    return solverBoardOf(cellsOf(stage));
}

}  // namespace ck::solver
