/*
 * Replays, trims and compares stage layouts held as grids of characters. The two replay functions
 * walk a solution letter by letter and mark cells: one adds whole walkable areas by flood fill,
 * the other marks just the cells stood on. The trimming function strips outer walls and crops, and
 * the key function reduces a layout to one string shared by its symmetric copies. Cells are
 * numbered y * width + x throughout, and the returned masks use that numbering too.
 */
#include "levels/layout.hpp"

#include <algorithm>
#include <array>

namespace ck::levels {

namespace {

// Indexed by the result of directionOf: 0 up, 1 down, 2 left, 3 right. y grows downwards, so up is
// -1. Changing the order here means changing the switch below as well.
constexpr std::array<std::int32_t, 4> kDx{0, 0, -1, 1};
constexpr std::array<std::int32_t, 4> kDy{-1, 1, 0, 0};

// Upper and lower case give the same index, so the replays find out whether a step is a push from
// the board and not from the letter's case. Other characters give -1, which the replays skip.
std::int32_t directionOf(char letter) {
    switch (letter) {
        case 'u':
        case 'U':
            return 0;
        case 'd':
        case 'D':
            return 1;
        case 'l':
        case 'L':
            return 2;
        case 'r':
        case 'R':
            return 3;
        default:
            return -1;
    }
}

// Flood fill over floor without a box, starting from (x, y), whose own content is not tested. It
// adds to `used` and clears nothing. The separate `seen` is needed because `used` may hold marks
// from earlier fills, and stopping at those would hide areas a push has just opened.
void markWalkable(const Grid& grid, std::int32_t x, std::int32_t y, std::vector<std::uint8_t>& used) {
    std::vector<std::uint8_t> seen(grid.cells.size(), 0);
    std::vector<std::pair<std::int32_t, std::int32_t>> stack{{x, y}};
    seen[static_cast<std::size_t>(y * grid.width + x)] = 1;
    while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        used[static_cast<std::size_t>(cy * grid.width + cx)] = 1;
        for (std::size_t d = 0; d < 4; ++d) {
            const std::int32_t nx = cx + kDx[d], ny = cy + kDy[d];
            if (!grid.inside(nx, ny) || seen[static_cast<std::size_t>(ny * grid.width + nx)]) continue;
            const char c = grid.at(nx, ny);
            if (!isFloorChar(c) || isBoxChar(c)) continue;
            // Marked when stacked, not when popped, so a cell with several open neighbours enters
            // the stack once.
            seen[static_cast<std::size_t>(ny * grid.width + nx)] = 1;
            stack.emplace_back(nx, ny);
        }
    }
}

// The eight symmetries of the square, as maps from (x, y) in a w x h grid.
struct Transform {
    // Applied before the flips, which therefore work along the axes of the source grid.
    bool swap;
    bool flipX;
    bool flipY;
};

}  // namespace

// The widest row sets the width and shorter rows are filled up with "-" on the right: "##" above
// "###" becomes "##-" above "###". No rows at all give a 0 x 0 grid.
Grid::Grid(const std::vector<std::string>& rows) {
    height = static_cast<std::int32_t>(rows.size());
    for (const std::string& row : rows) width = std::max(width, static_cast<std::int32_t>(row.size()));
    cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), '-');
    for (std::int32_t y = 0; y < height; ++y) {
        const std::string& row = rows[static_cast<std::size_t>(y)];
        for (std::size_t x = 0; x < row.size(); ++x) at(static_cast<std::int32_t>(x), y) = row[x];
    }
}

// Each row comes back at full width, including any "-" the constructor added.
std::vector<std::string> Grid::rows() const {
    std::vector<std::string> out(static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y) {
        out[static_cast<std::size_t>(y)].assign(cells.begin() + y * width, cells.begin() + (y + 1) * width);
    }
    return out;
}

// Replays the solution on a copy of the board. Walking leaves the walkable area as it is, so the
// flood fill runs once at the start and then after each push.
std::vector<std::uint8_t> cellsUsedBy(const Grid& start, const std::string& solution) {
    Grid grid = start;
    std::vector<std::uint8_t> used(grid.cells.size(), 0);
    std::int32_t px = -1, py = -1;
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            const char c = grid.at(x, y);
            if (c == '@' || c == '+') px = x, py = y;
            if (isBoxChar(c)) used[static_cast<std::size_t>(y * grid.width + x)] = 1;
        }
    }
    // Without a character there is nothing to replay, and the result holds just the boxes'
    // starting cells.
    if (px < 0) return used;
    const auto lift = [&](std::int32_t x, std::int32_t y) {  // what stays when the piece on (x, y) leaves
        grid.at(x, y) = isGoalChar(grid.at(x, y)) ? '.' : ' ';
    };
    markWalkable(grid, px, py, used);
    for (const char letter : solution) {
        const std::int32_t d = directionOf(letter);
        if (d < 0) continue;
        const std::int32_t nx = px + kDx[static_cast<std::size_t>(d)],
                           ny = py + kDy[static_cast<std::size_t>(d)];
        // A step off the grid ends the replay; the marks made so far are returned.
        if (!grid.inside(nx, ny)) break;
        // Has to be read before the character is written onto (nx, ny), which overwrites the box
        // there. The fill at the end of the step still needs the answer.
        const bool push = isBoxChar(grid.at(nx, ny));
        if (push) {
            const std::int32_t bx = nx + kDx[static_cast<std::size_t>(d)],
                               by = ny + kDy[static_cast<std::size_t>(d)];
            if (!grid.inside(bx, by)) break;
            // The box is drawn on its new cell while the old one still shows it. Whether the old
            // cell is a goal is read from that "*" further down, so a box pushed off a goal leaves
            // the character as "+".
            grid.at(bx, by) = grid.at(bx, by) == '.' ? '*' : '$';
            used[static_cast<std::size_t>(by * grid.width + bx)] = 1;
        }
        lift(px, py);
        const bool goal = isGoalChar(grid.at(nx, ny));
        grid.at(nx, ny) = goal ? '+' : '@';
        px = nx;
        py = ny;
        if (push) markWalkable(grid, px, py, used);
    }
    return used;
}

// Follows the boxes in an array of flags and leaves `start` as it is. The marks are bits joined
// with OR, so a cell that both a box and the character have been on ends as 1 | 2 = 3.
std::vector<std::uint8_t> cellsTouchedBy(const Grid& start, const std::string& solution) {
    std::vector<std::uint8_t> touched(start.cells.size(), 0);
    std::vector<std::uint8_t> box(start.cells.size(), 0);
    std::int32_t px = -1, py = -1;
    for (std::int32_t y = 0; y < start.height; ++y) {
        for (std::int32_t x = 0; x < start.width; ++x) {
            const auto i = static_cast<std::size_t>(y * start.width + x);
            if (start.at(x, y) == '@' || start.at(x, y) == '+') px = x, py = y;
            if (isBoxChar(start.at(x, y))) {
                box[i] = 1;
                touched[i] = kBoxTouched;
            }
        }
    }
    if (px < 0) return touched;
    // The starting cell counts as touched although no letter leads to it.
    touched[static_cast<std::size_t>(py * start.width + px)] |= kCharacterTouched;
    for (const char letter : solution) {
        const std::int32_t d = directionOf(letter);
        if (d < 0) continue;
        const std::int32_t nx = px + kDx[static_cast<std::size_t>(d)],
                           ny = py + kDy[static_cast<std::size_t>(d)];
        const std::int32_t bx = nx + kDx[static_cast<std::size_t>(d)],
                           by = ny + kDy[static_cast<std::size_t>(d)];
        if (!start.inside(nx, ny)) break;
        const auto next = static_cast<std::size_t>(ny * start.width + nx);
        if (box[next] && start.inside(bx, by)) {
            box[next] = 0;
            box[static_cast<std::size_t>(by * start.width + bx)] = 1;
            touched[static_cast<std::size_t>(by * start.width + bx)] |= kBoxTouched;
        }
        touched[next] |= kCharacterTouched;
        px = nx;
        py = ny;
    }
    return touched;
}

// Floods inwards from the border through removable cells, then crops to what is left. With rows
// "#####", "#####", "#   #", "#####" the top row goes, as no floor is next to it, while the second
// stays because it touches the floor.
std::vector<std::string> finishRows(const Grid& grid) {
    // A wall goes only when no floor touches it (diagonals included) and it lies on the outside: walls
    // buried inside the room stay, or the board would show a hole in the middle of a wall.
    const auto removable = [&](std::int32_t x, std::int32_t y) {
        // Passable, so the flood can cross empty cells to reach walls behind them.
        if (grid.at(x, y) == '-') return true;
        if (grid.at(x, y) != '#') return false;
        for (std::int32_t dy = -1; dy <= 1; ++dy) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                if (grid.inside(x + dx, y + dy) && isFloorChar(grid.at(x + dx, y + dy))) return false;
            }
        }
        return true;
    };
    Grid out = grid;
    std::vector<std::uint8_t> seen(grid.cells.size(), 0);
    std::vector<std::pair<std::int32_t, std::int32_t>> stack;
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            const bool border = x == 0 || y == 0 || x + 1 == grid.width || y + 1 == grid.height;
            if (border && removable(x, y)) {
                seen[static_cast<std::size_t>(y * grid.width + x)] = 1;
                stack.emplace_back(x, y);
            }
        }
    }
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        out.at(x, y) = '-';
        // Spreads in four directions only, so a removable wall that meets the flooded area just at
        // a corner stays.
        for (std::size_t d = 0; d < 4; ++d) {
            const std::int32_t nx = x + kDx[d], ny = y + kDy[d];
            if (!grid.inside(nx, ny) || seen[static_cast<std::size_t>(ny * grid.width + nx)] ||
                !removable(nx, ny))
                continue;
            seen[static_cast<std::size_t>(ny * grid.width + nx)] = 1;
            stack.emplace_back(nx, ny);
        }
    }
    // Starts inverted so that the first kept cell sets all four bounds. If nothing is kept, minY
    // stays above maxY, the loop below does not run and the result is empty.
    std::int32_t minX = out.width, maxX = -1, minY = out.height, maxY = -1;
    for (std::int32_t y = 0; y < out.height; ++y) {
        for (std::int32_t x = 0; x < out.width; ++x) {
            if (out.at(x, y) == '-') continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    std::vector<std::string> rows;
    for (std::int32_t y = minY; y <= maxY; ++y) {
        std::string row;
        for (std::int32_t x = minX; x <= maxX; ++x) row += out.at(x, y);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Measures the widest row and reports columns first, so a layout too big both ways names only its
// columns. 20 passes; 21 gives "21 columns (at most 20)".
std::optional<std::string> screenFitProblem(const std::vector<std::string>& rows) {
    std::int32_t columns = 0;
    for (const std::string& row : rows) columns = std::max(columns, static_cast<std::int32_t>(row.size()));
    const auto rowCount = static_cast<std::int32_t>(rows.size());
    if (columns > kMaxScreenColumns)
        return std::to_string(columns) + " columns (at most " + std::to_string(kMaxScreenColumns) + ")";
    if (rowCount > kMaxScreenRows)
        return std::to_string(rowCount) + " rows (at most " + std::to_string(kMaxScreenRows) + ")";
    return std::nullopt;
}

// Writes the layout out in all eight orientations and returns the smallest string, which is the
// same whichever orientation came in.
std::string canonicalKey(const std::vector<std::string>& rows) {
    Grid grid(rows);
    std::vector<std::uint8_t> area(grid.cells.size(), 0);
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            const char c = grid.at(x, y);
            if (c == '@' || c == '+') {
                markWalkable(grid, x, y, area);
                // Taken off once its area is known, so the starting cell leaves no trace in the
                // key.
                grid.at(x, y) = c == '+' ? '.' : ' ';
            }
        }
    }
    std::string best;
    for (std::uint8_t t = 0; t < 8; ++t) {
        // Bit 2 of t swaps the axes, bits 0 and 1 flip: t = 5 is swap plus flipX.
        const Transform tr{(t & 4) != 0, (t & 1) != 0, (t & 2) != 0};
        const std::int32_t w = tr.swap ? grid.height : grid.width;
        const std::int32_t h = tr.swap ? grid.width : grid.height;
        std::string key = std::to_string(w) + "x" + std::to_string(h) + ":";
        bool playerPlaced = false;
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) {
                // Maps a target cell back to its source. In a 3 x 2 grid with t = 5, target (0, 0)
                // first gives (0, 0), and flipX turns that into (2, 0): the right column becomes
                // the top row, a quarter turn.
                std::int32_t sx = tr.swap ? y : x, sy = tr.swap ? x : y;
                if (tr.flipX) sx = grid.width - 1 - sx;
                if (tr.flipY) sy = grid.height - 1 - sy;
                char c = grid.at(sx, sy);
                if (!playerPlaced && area[static_cast<std::size_t>(sy * grid.width + sx)]) {
                    c = c == '.' ? '+' : '@';
                    playerPlaced = true;
                }
                key += c;
            }
            key += '|';
        }
        if (best.empty() || key < best) best = std::move(key);
    }
    return best;
}

// "rRR" counts as straight, since case does not change the direction. The empty check must come
// first, as front() needs a character.
bool isStraightLine(const std::string& solution) noexcept {
    if (solution.empty()) return false;
    const std::int32_t first = directionOf(solution.front());
    return std::all_of(solution.begin(), solution.end(), [&](char c) { return directionOf(c) == first; });
}

}  // namespace ck::levels
