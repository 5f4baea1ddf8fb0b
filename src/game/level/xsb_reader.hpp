// Reads the common box-pushing text notation (.xsb / .sok style files) into the game's own map notation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"

namespace ck {

struct XsbLevel {
    std::string title;              // empty when the file names none
    std::vector<std::string> rows;  // the game's notation, ready for buildStage
    std::string solution;           // move letters u/d/l/r (upper case for pushes); empty when none given
    std::string solutionProblem;    // why a given solution could not be read (it is then empty)
};

// Accepts one or many boards per file, separated by any non-board lines. A board row holds only
// "# @+$*.-_" and at least one "#"; "-", "_" and spaces are floor. A count before a cell repeats it
// ("5#" is "#####"). A byte-order mark at the start is dropped. A level's title is its "Title:" line,
// else the nearest plain text line before the board (a leading ";" is dropped), else the first plain text
// line after it. "Solution:" lines (possibly continued on the following lines, run-length digits and
// parenthesised groups allowed) give the solution. CRLF, CR and tabs (stops of 8) are tolerated.
//
// In the rows returned, cells the character can never reach are "-" (no cell), floor is a space, and a board
// that is not closed by walls is framed by walls so that the grid edge and a wall block alike. Rows are
// of equal length. Fails when the text holds no board. A solution that cannot be read (bad letters, an
// unbalanced or too deeply nested group, too long) costs only its own level the solution.
[[nodiscard]] Result<std::vector<XsbLevel>> readXsb(std::string_view text);

}  // namespace ck
