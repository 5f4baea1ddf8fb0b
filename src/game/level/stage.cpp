/*
 * Builds the board of a stage from a level record and judges whether it can be finished.
 * buildStage checks the size limits, turns the solution letters into steps, sorts each grid
 * character into the stage's cell lists, picks a cell size from the floor count and last pads
 * short rows with walls. checkFinishable then works on the built stage alone, so callers run it
 * after a successful build.
 */
#include "game/level/stage.hpp"

#include <array>
#include <limits>
#include <string>

namespace ck {

namespace {

// One step of the cell size table: it applies to stages with up to maxFloorCells floor cells.
struct SizeClass {
    std::size_t maxFloorCells;
    std::int32_t sizeCaro;
    float scale;
};

// Bigger stages get smaller cells so the board still fits the portrait screen.
constexpr std::array<SizeClass, 3> kSizeClasses{{
    {11, 80, 1.0f},
    {30, 70, 0.875f},
    {std::numeric_limits<std::size_t>::max(), 60, 0.75f},
}};

// A UTF-8 continuation byte belongs to the character before it and takes no column of its own.
constexpr bool startsCharacter(char c) noexcept {
    // The top two bits decide: in the pair 0xC3 0xA9, the first masks to 0xC0 and counts as a
    // character, the second masks to 0x80 and does not.
    return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
}

std::size_t countCharacters(const std::string& text) noexcept {
    std::size_t count = 0;
    for (const char c : text) count += startsCharacter(c) ? 1 : 0;
    return count;
}

// Only ASCII letters carry meaning; the locale must not change what a level file says.
void lowerAsciiInPlace(std::string& text) noexcept {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

// Expects lower case, which lowerAsciiInPlace has seen to. Rows grow downwards, so up is -1 in y.
std::optional<PosObject> stepOfLetter(char letter) noexcept {
    switch (letter) {
        case 'u':
            return PosObject(0, -1);
        case 'd':
            return PosObject(0, 1);
        case 'l':
            return PosObject(-1, 0);
        case 'r':
            return PosObject(1, 0);
        default:
            return std::nullopt;
    }
}

// Adds one character's cell to every list it belongs to. Boxes, goals and the keeper stand on
// floor, so their cells go into caro as well, and the floor count in buildStage includes them.
void readCell(Stage& stage, char c, bool& inside, PosObject cell) {
    switch (c) {
        case '#':
            stage.wall.push_back(cell);
            inside = true;
            break;
        // A space is floor only once its row has had a wall. In "  # @#" columns 0 and 1 become
        // walls and column 3 becomes floor.
        case ' ':
            (inside ? stage.caro : stage.wall).push_back(cell);
            break;
        case '$':
            stage.box.push_back(cell);
            stage.caro.push_back(cell);
            break;
        case '*':
            stage.point.push_back(cell);
            stage.box.push_back(cell);
            stage.caro.push_back(cell);
            break;
        case '.':
            stage.point.push_back(cell);
            stage.caro.push_back(cell);
            break;
        case '@':
            stage.character = cell;
            stage.caro.push_back(cell);
            break;
        case '+':
            stage.character = cell;
            stage.point.push_back(cell);
            stage.caro.push_back(cell);
            break;
        // An unknown character adds no cell to the lists, but buildStage still advances the
        // column, so the cells after it keep their places.
        default:
            break;
    }
}

}  // namespace

// Changes its argument: data.solution is left in lower case. The size limits are checked before
// any cell is made, which also keeps the later casts to 32 bits in range.
Result<Stage> buildStage(MapData& data) {
    if (!data.map) return Error{"the level file has no \"map\""};
    const std::vector<std::string>& rows = *data.map;
    if (rows.size() > static_cast<std::size_t>(kMaxStageRows)) {
        return Error{"the grid has " + std::to_string(rows.size()) + " rows (at most " +
                     std::to_string(kMaxStageRows) + " are allowed)"};
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::size_t columns = countCharacters(rows[r]);
        if (columns > static_cast<std::size_t>(kMaxStageColumns)) {
            return Error{"grid row " + std::to_string(r) + " has " + std::to_string(columns) +
                         " columns (at most " + std::to_string(kMaxStageColumns) + " are allowed)"};
        }
    }
    const std::size_t solutionLength = countCharacters(data.solution);
    if (solutionLength > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return Error{"the solution is too long"};
    }

    Stage stage;
    lowerAsciiInPlace(data.solution);
    // Counts every character of the solution, while posHint takes only the four move letters:
    // "rrx" gives a maxTarget of 3 and two steps.
    stage.maxTarget = static_cast<std::int32_t>(solutionLength);
    for (const char letter : data.solution) {
        if (const auto step = stepOfLetter(letter)) stage.posHint.push_back(*step);
    }

    std::vector<std::int32_t> rowLengths;
    rowLengths.reserve(rows.size());
    std::int32_t longest = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Starts afresh on each row, so leading spaces are judged by their own row's first wall.
        bool inside = false;
        std::int32_t column = 0;
        for (const char c : rows[r]) {
            if (!startsCharacter(c)) continue;
            readCell(stage, c, inside, PosObject(column, static_cast<std::int32_t>(r)));
            ++column;
        }
        rowLengths.push_back(column);
        if (column > longest) longest = column;
    }
    if (!stage.character) return Error{"the grid has no character (\"@\" or \"+\")"};

    // The table runs from small to large and the first fit wins: 11 floor cells give size 80, 12
    // give 70 and 31 give 60. The last limit is the largest size_t, so some entry always matches.
    for (const SizeClass& sizeClass : kSizeClasses) {
        if (stage.caro.size() <= sizeClass.maxFloorCells) {
            stage.sizeCaro = sizeClass.sizeCaro;
            stage.scale = sizeClass.scale;
            break;
        }
    }

    // Short rows are filled with walls so the board is a full rectangle; these come after every cell
    // read from the grid, which keeps the grid cells' list positions independent of the padding.
    for (std::size_t r = 0; r < rowLengths.size(); ++r) {
        // With rows of 4 and 2 characters, the second row gets walls at columns 2 and 3.
        for (std::int32_t c = rowLengths[r]; c < longest; ++c) {
            stage.wall.emplace_back(c, static_cast<std::int32_t>(r));
        }
    }
    return stage;
}

Status checkFinishable(const Stage& stage) {
    if (stage.box.empty()) return Error{"the stage has no box (\"$\" or \"*\")"};
    if (stage.point.empty()) return Error{"the stage has no goal (\".\", \"*\" or \"+\")"};
    // Spare boxes are allowed: two boxes for one goal pass, one box for two goals does not.
    if (stage.point.size() > stage.box.size()) {
        const auto count = [](std::size_t n, const char* one, const char* many) {
            return std::to_string(n) + " " + (n == 1 ? one : many);
        };
        return Error{"the stage has " + count(stage.point.size(), "goal", "goals") + " for " +
                     count(stage.box.size(), "box", "boxes") + ": it can never be finished"};
    }
    return {};
}

}  // namespace ck
