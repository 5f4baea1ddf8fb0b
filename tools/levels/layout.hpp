// Stage layouts in the game's notation while the generator builds them, and the checks on the finished rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ck::levels {

// A rectangular layout; "-" is no cell, "#" wall, " " floor, and "$*.@+" as in the level files.
struct Grid {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<char> cells;

    Grid() = default;
    Grid(std::int32_t w, std::int32_t h, char fill)
        : width(w), height(h), cells(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
    explicit Grid(const std::vector<std::string>& rows);

    [[nodiscard]] char at(std::int32_t x, std::int32_t y) const {
        return cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
    char& at(std::int32_t x, std::int32_t y) {
        return cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
    [[nodiscard]] bool inside(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width && y < height;
    }
    [[nodiscard]] std::vector<std::string> rows() const;
};

[[nodiscard]] constexpr bool isFloorChar(char c) noexcept {
    return c == ' ' || c == '.' || c == '$' || c == '*' || c == '@' || c == '+';
}
[[nodiscard]] constexpr bool isBoxChar(char c) noexcept {
    return c == '$' || c == '*';
}
[[nodiscard]] constexpr bool isGoalChar(char c) noexcept {
    return c == '.' || c == '*' || c == '+';
}

// Every floor cell the character stands on or can walk to at the start or after any push of `solution`,
// plus every cell a box occupies on the way: a witness that each of them can be reached in play.
[[nodiscard]] std::vector<std::uint8_t> cellsUsedBy(const Grid& grid, const std::string& solution);

inline constexpr std::uint8_t kCharacterTouched = 1;
inline constexpr std::uint8_t kBoxTouched = 2;

// Per cell, kCharacterTouched where the character stands at some point of `solution` and kBoxTouched
// where a box does.
[[nodiscard]] std::vector<std::uint8_t> cellsTouchedBy(const Grid& grid, const std::string& solution);

// Outside walls that no floor touches (diagonals included) become "-" and empty margins are cropped, so the
// file draws only the walls around the room. Walls inside the room and every floor cell stay as they are.
[[nodiscard]] std::vector<std::string> finishRows(const Grid& grid);

// The board scales down to fit the screen, but past this size a cell gets too small to tap.
inline constexpr std::int32_t kMaxScreenColumns = 20;
inline constexpr std::int32_t kMaxScreenRows = 20;

// Why the rows would be too big to play on a phone, if they would be.
[[nodiscard]] std::optional<std::string> screenFitProblem(const std::vector<std::string>& rows);

// The same layout in all eight rotations and reflections gives the same key. The character's cell is
// replaced by the first cell (in reading order of the transformed layout) of the area it can walk in, so
// starting elsewhere in the same area counts as the same stage.
[[nodiscard]] std::string canonicalKey(const std::vector<std::string>& rows);

// A solution that is a single straight line: one letter, in either case, throughout.
[[nodiscard]] bool isStraightLine(const std::string& solution) noexcept;

}  // namespace ck::levels
