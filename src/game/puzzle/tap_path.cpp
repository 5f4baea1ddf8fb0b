/*
 * Finds step paths with two breadth-first searches over the cell grid. The walk search has one
 * node per cell, while the push search has one per pair of box cell and keeper cell, because where
 * the box can go next depends on where the keeper stands. Both note how each node was first
 * reached, then trace back from the goal and reverse the result. Each edge is one keeper step, so
 * the first arrival at a goal is a shortest path.
 */
#include "game/puzzle/tap_path.hpp"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "game/puzzle/cell_grid.hpp"

namespace ck {

namespace {

// Push searches stop here: a tap must answer within a frame or two, and no stage we ship or a
// player would make comes near it.
constexpr std::size_t kMaxPushStates = 1'000'000;

}  // namespace

std::optional<StepPath> walkPath(const BoardCells& cells, PosObject target) {
    const CellGrid grid(cells);
    const std::int32_t from = grid.index(cells.character);
    const std::int32_t to = grid.index(target);
    if (from == CellGrid::kNone || to == CellGrid::kNone || !grid.open(to)) return std::nullopt;
    const std::vector<std::int32_t> boxAt = boxIndexByCell(grid, cells);
    if (boxAt[static_cast<std::size_t>(to)] != CellGrid::kNone) return std::nullopt;

    // The direction that first reached each cell; -1 = not reached.
    std::vector<std::int32_t> via(static_cast<std::size_t>(grid.size()), -1);
    std::deque<std::int32_t> queue{from};
    // Any value of zero or more marks the start as reached. This one is never used as a direction,
    // because the trace back stops at the start.
    via[static_cast<std::size_t>(from)] = 4;  // the start
    while (!queue.empty() && via[static_cast<std::size_t>(to)] < 0) {
        const std::int32_t at = queue.front();
        queue.pop_front();
        for (std::size_t d = 0; d < kSteps.size(); ++d) {
            const std::int32_t n = grid.next(at, d);
            if (!grid.open(n) || via[static_cast<std::size_t>(n)] >= 0 ||
                boxAt[static_cast<std::size_t>(n)] != CellGrid::kNone)
                continue;
            // Set when the cell is queued, not when it is taken out, so no cell enters the queue
            // twice and the earliest arrival is kept.
            via[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(d);
            queue.push_back(n);
        }
    }
    if (via[static_cast<std::size_t>(to)] < 0) return std::nullopt;
    StepPath path;
    for (std::int32_t at = to; at != from;) {
        const PosObject step = kSteps[static_cast<std::size_t>(via[static_cast<std::size_t>(at)])];
        path.push_back(step);
        // Undoes the step that entered this cell: a cell (3, 2) entered by (1, 0) leads back to
        // (2, 2).
        at = grid.index({grid.cell(at).posX - step.posX, grid.cell(at).posY - step.posY});
    }
    std::reverse(path.begin(), path.end());
    return path;
}

std::optional<StepPath> pushPath(const BoardCells& cells, std::size_t boxIndex, PosObject target) {
    if (boxIndex >= cells.box.size()) return std::nullopt;
    const CellGrid grid(cells);
    const std::int32_t keeper = grid.index(cells.character);
    const std::int32_t box = grid.index(cells.box[boxIndex]);
    const std::int32_t to = grid.index(target);
    if (keeper == CellGrid::kNone || box == CellGrid::kNone || !grid.open(to)) return std::nullopt;
    std::vector<std::int32_t> boxAt = boxIndexByCell(grid, cells);
    // Only the other boxes stand in the way; the chosen one moves with the state.
    boxAt[static_cast<std::size_t>(box)] = CellGrid::kNone;
    if (boxAt[static_cast<std::size_t>(to)] != CellGrid::kNone) return std::nullopt;
    auto free = [&](std::int32_t i) {
        return grid.open(i) && boxAt[static_cast<std::size_t>(i)] == CellGrid::kNone;
    };

    const auto n = static_cast<std::uint64_t>(grid.size());
    // Packs box cell and keeper cell into one number that division and remainder by n take apart
    // again. With n = 20, box 7 and keeper 3 give 143; 143 / 20 is 7 and 143 % 20 is 3.
    auto key = [n](std::int32_t b, std::int32_t k) {
        return static_cast<std::uint64_t>(b) * n + static_cast<std::uint64_t>(k);
    };
    struct Seen {
        std::uint64_t parent;
        std::int32_t direction;
    };
    std::unordered_map<std::uint64_t, Seen> seen;
    std::deque<std::uint64_t> queue;
    const std::uint64_t start = key(box, keeper);
    seen.emplace(start, Seen{start, -1});
    queue.push_back(start);
    std::optional<std::uint64_t> found;
    // A box already on its target skips the search, and the trace back from start to start yields
    // an empty path.
    if (box == to) found = start;
    while (!found && !queue.empty()) {
        if (seen.size() > kMaxPushStates) return std::nullopt;
        const std::uint64_t state = queue.front();
        queue.pop_front();
        const auto b = static_cast<std::int32_t>(state / n);
        const auto k = static_cast<std::int32_t>(state % n);
        for (std::size_t d = 0; d < kSteps.size() && !found; ++d) {
            const std::int32_t step = grid.next(k, d);
            std::int32_t nb = b;
            // Stepping onto the box's cell is a push: the box moves one cell the same way and the
            // keeper takes its old place, so the cell beyond must be free.
            if (step == b) {
                nb = grid.next(b, d);
                if (!free(nb)) continue;
            } else if (!free(step)) {
                continue;
            }
            const std::uint64_t next = key(nb, step);
            // emplace leaves an existing entry alone, so a state keeps the parent from its first,
            // shortest arrival and is queued once.
            if (!seen.emplace(next, Seen{state, static_cast<std::int32_t>(d)}).second) continue;
            if (nb == to) found = next;
            queue.push_back(next);
        }
    }
    if (!found) return std::nullopt;
    StepPath path;
    for (std::uint64_t at = *found; at != start;) {
        const Seen& s = seen.at(at);
        path.push_back(kSteps[static_cast<std::size_t>(s.direction)]);
        at = s.parent;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace ck
