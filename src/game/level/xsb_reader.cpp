/*
 * Turns the text of a box-pushing level collection into the game's own rows, titles and solutions.
 * readXsb cuts the text into lines, sorts them into board, text and blank, and takes each unbroken
 * run of board lines as one level. The lines in the gaps between runs are then shared out between
 * the neighbouring levels, and only after that are title and solution searched for in each level's
 * share. Each step relies on the one before: classify needs trailing spaces gone, and toGameRows
 * needs counted rows already expanded. A missing board fails the whole read, while a bad solution
 * only fills solutionProblem.
 */
#include "game/level/xsb_reader.hpp"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace ck {

namespace {

enum class LineKind : std::uint8_t { Blank, Board, Text };

constexpr std::string_view kBoardCharacters = "# @+$*.-_";
constexpr std::size_t kTabStop = 8;
// Run-length counts beyond this are a broken file, not a solution anyone typed.
constexpr std::size_t kMaxSolutionLength = 1'000'000;
// Groups are expanded by recursion; people nest two or three deep, a hostile file tens of thousands.
constexpr int kMaxSolutionNesting = 100;
// A counted row longer than this is no board any screen shows (and must not allocate without bound).
constexpr std::size_t kMaxCountedRow = 4096;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Keeps one entry per line of the file, empty ones included, so an index plus one is the line
// number readXsb reports. Text ending in a line break yields a final empty entry, and empty text
// yields a single one.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            // Steps over the second half of CRLF; counted as its own break it would add a blank
            // line after each row and cut a board into single rows.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\t') {
            line.append(kTabStop - line.size() % kTabStop, ' ');
        } else {
            line.push_back(c);
        }
    }
    lines.push_back(std::move(line));
    for (std::string& l : lines) {
        while (!l.empty() && l.back() == ' ') l.pop_back();
    }
    return lines;
}

// The wall requirement keeps a dashed separator such as "-----" from passing as a row of floor.
bool isBoardRow(std::string_view line) {
    return line.find_first_not_of(kBoardCharacters) == std::string_view::npos &&
           line.find('#') != std::string_view::npos;
}

// "4#-2$" is "####-$$": each count repeats the cell after it. Nothing when the line is not such a row.
std::optional<std::string> expandCountedRow(std::string_view line) {
    std::string row;
    std::size_t count = 0;
    bool counting = false;
    for (const char c : line) {
        if (c >= '0' && c <= '9') {
            // Stops at 4097, one past the longest row, so a long digit string cannot overflow and
            // still fails the length check below.
            count = std::min(count * 10 + static_cast<std::size_t>(c - '0'), kMaxCountedRow + 1);
            counting = true;
            continue;
        }
        if (kBoardCharacters.find(c) == std::string_view::npos) return std::nullopt;
        const std::size_t times = counting ? count : 1;
        if (row.size() + times > kMaxCountedRow) return std::nullopt;
        row.append(times, c);
        count = 0;
        counting = false;
    }
    if (counting || !isBoardRow(row)) return std::nullopt;
    return row;
}

// Board rows are stored expanded, so that everything after this sees plain rows.
LineKind classify(std::string& line) {
    if (line.empty()) return LineKind::Blank;
    if (isBoardRow(line)) return LineKind::Board;
    auto expanded = expandCountedRow(line);
    if (!expanded) return LineKind::Text;
    line = std::move(*expanded);
    return LineKind::Board;
}

std::string trim(std::string_view s) {
    const auto first = s.find_first_not_of(" ;");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char ch) {
                   return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch;
               };
               return lower(x) == lower(y);
           });
}

// "Key: value" with a key of letters and spaces; "Solution (moves 12): ..." counts as the key "Solution".
struct KeyValue {
    std::string key;
    std::string value;
};

// Splits at the first colon, so "Title: A: B" keeps "A: B" as its value. The key has to start with
// a letter, and a bracketed remark is cut off before the letters are checked; otherwise the digits
// in "Solution (moves 12)" would disqualify it.
std::optional<KeyValue> keyValueOf(const std::string& line) {
    const std::string text = trim(line);
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    std::string key = text.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(key[0]))) return std::nullopt;
    const auto paren = key.find('(');
    if (paren != std::string::npos) key = trim(key.substr(0, paren));
    if (key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz -") !=
        std::string::npos) {
        return std::nullopt;
    }
    return KeyValue{key, trim(text.substr(colon + 1))};
}

// At least one move letter, so that a bare level number ("; 12") still reads as a title.
bool isSolutionText(std::string_view s) {
    return s.find_first_of("lurdLURD") != std::string_view::npos &&
           s.find_first_not_of("lurdLURD0123456789() ") == std::string_view::npos;
}

// Expands run-length counts ("3r" = "rrr", "2(lu)" = "lulu"); spaces are ignored.
class SolutionExpander {
public:
    // Keeps a view, so the text has to outlive run(). pos_ is never rewound, which makes an
    // expander good for one run.
    explicit SolutionExpander(std::string_view text) : text_(text) {}

    Result<std::string> run() {
        std::string out;
        if (!group(out, 0)) return Error{error_};
        if (pos_ != text_.size()) return Error{"unbalanced \")\" in a solution"};
        return out;
    }

private:
    // Appends the expansion of one group to out, reading from the shared pos_ up to the closing
    // bracket or the end. For "2(l3r)u" the outer call reads the count 2, the nested call yields
    // "lrrr" and stops on ")", and the outer call steps over it, appends the piece twice and goes
    // on to "u", giving "lrrrlrrru".
    bool group(std::string& out, int depth) {
        if (depth > kMaxSolutionNesting)
            return fail("groups in a solution nest deeper than " + std::to_string(kMaxSolutionNesting));
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == ' ') {
                ++pos_;
                continue;
            }
            if (c == ')') return true;  // the caller closes the group; run() reports a stray one
            std::size_t count = 1;
            if (std::isdigit(static_cast<unsigned char>(c))) {
                count = 0;
                while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
                    count = std::min(count * 10 + static_cast<std::size_t>(text_[pos_] - '0'),
                                     kMaxSolutionLength + 1);
                    ++pos_;
                }
                if (pos_ == text_.size()) return fail("a solution ends in a count");
            }
            std::string piece;
            if (text_[pos_] == '(') {
                ++pos_;
                if (!group(piece, depth + 1)) return false;
                if (pos_ == text_.size() || text_[pos_] != ')') return fail("unclosed \"(\" in a solution");
                ++pos_;
            } else if (text_[pos_] == ')') {
                return fail("a count before \")\" in a solution");
            } else {
                piece.assign(1, text_[pos_]);
                ++pos_;
            }
            // Checked before the repeats are appended, so an oversized result is refused rather
            // than built. A count of zero drops its piece.
            if (piece.size() * count + out.size() > kMaxSolutionLength) return fail("a solution is too long");
            for (std::size_t i = 0; i < count; ++i) out += piece;
        }
        // Running out of text is the normal end only for the outermost call; deeper down the
        // bracket is still open.
        return depth == 0 || fail("unclosed \"(\" in a solution");
    }

    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

struct Block {
    std::size_t first;  // line range [first, last)
    std::size_t last;
};

// Text lines around a board: those directly after it belong to it, those directly before the next
// board belong to that one; a blank line separates the two.
struct Surroundings {
    std::vector<std::string> before;
    std::vector<std::string> after;
};

// Makes two passes: an explicit title on either side wins over free text, and the lines after the
// board are searched first for it. In the second pass other key lines such as "Author: X" and
// lines of moves are skipped, so neither ends up as the name.
std::string titleOf(const Surroundings& around) {
    for (const auto* part : {&around.after, &around.before}) {
        for (const std::string& line : *part) {
            const auto kv = keyValueOf(line);
            if (kv && equalsIgnoringCase(kv->key, "title") && !kv->value.empty()) return kv->value;
        }
    }
    for (const auto* part : {&around.before, &around.after}) {
        // The line nearest to the board names it when text comes before; after it, the first line does.
        const bool fromEnd = part == &around.before;
        for (std::size_t i = 0; i < part->size(); ++i) {
            const std::string& line = (*part)[fromEnd ? part->size() - 1 - i : i];
            if (keyValueOf(line) || isSolutionText(trim(line))) continue;
            std::string text = trim(line);
            if (!text.empty()) return text;
        }
    }
    return {};
}

Result<std::string> solutionOf(const Surroundings& around) {
    for (const auto* part : {&around.after, &around.before}) {
        for (std::size_t i = 0; i < part->size(); ++i) {
            const auto kv = keyValueOf((*part)[i]);
            if (!kv || !equalsIgnoringCase(kv->key, "solution")) continue;
            std::string letters = kv->value;
            // Glues continuation lines on before expanding, so a group may open on one line and
            // close on a later one. A blank line, or one with any other character, ends the
            // solution.
            for (std::size_t j = i + 1; j < part->size() && isSolutionText(trim((*part)[j])); ++j) {
                letters += trim((*part)[j]);
            }
            if (!letters.empty() && !isSolutionText(letters)) {
                return Error{"a solution holds characters other than l, u, r, d and counts"};
            }
            // The first "Solution" line decides, even if it is empty or malformed; later ones are
            // not tried.
            return SolutionExpander(letters).run();
        }
    }
    return std::string{};
}

constexpr bool isWall(char c) {
    return c == '#';
}
constexpr bool isPlayer(char c) {
    return c == '@' || c == '+';
}

// Turns board rows into the game's notation: floor a space, cells no piece can ever reach "-".
std::vector<std::string> toGameRows(const std::vector<std::string>& board) {
    const std::size_t height = board.size();
    std::size_t width = 0;
    for (const std::string& row : board) width = std::max(width, row.size());
    std::vector<std::string> grid(height, std::string(width, ' '));
    for (std::size_t r = 0; r < height; ++r) {
        for (std::size_t c = 0; c < board[r].size(); ++c) {
            const char ch = board[r][c];
            grid[r][c] = (ch == '-' || ch == '_') ? ' ' : ch;
        }
    }

    // Boxes move, so they do not bound what the character may reach later: only walls do.
    std::vector<std::vector<bool>> reached(height, std::vector<bool>(width, false));
    // An explicit stack keeps a large open board from recursing once per cell; marking a cell when
    // it is pushed means no cell is pushed twice.
    std::vector<std::pair<std::size_t, std::size_t>> stack;
    bool hasPlayer = false;
    for (std::size_t r = 0; r < height; ++r) {
        for (std::size_t c = 0; c < width; ++c) {
            if (isPlayer(grid[r][c])) {
                hasPlayer = true;
                reached[r][c] = true;
                stack.emplace_back(r, c);
            }
        }
    }
    bool touchesEdge = false;
    while (!stack.empty()) {
        const auto [r, c] = stack.back();
        stack.pop_back();
        // Walls are never visited, so a border cell on the stack means the player can get to the
        // grid's edge.
        if (r == 0 || c == 0 || r + 1 == height || c + 1 == width) touchesEdge = true;
        const auto visit = [&](std::size_t nr, std::size_t nc) {
            if (!reached[nr][nc] && !isWall(grid[nr][nc])) {
                reached[nr][nc] = true;
                stack.emplace_back(nr, nc);
            }
        };
        if (r > 0) visit(r - 1, c);
        if (r + 1 < height) visit(r + 1, c);
        if (c > 0) visit(r, c - 1);
        if (c + 1 < width) visit(r, c + 1);
    }
    // Without a player nothing is reached, and every floor cell would turn into "-"; such a board
    // keeps its spaces and gets no frame. Unreached boxes, goals and walls keep their characters.
    if (hasPlayer) {
        for (std::size_t r = 0; r < height; ++r) {
            for (std::size_t c = 0; c < width; ++c) {
                if (!reached[r][c] && grid[r][c] == ' ') grid[r][c] = '-';
            }
        }
    }

    // An open board: a wall frame blocks exactly as the grid edge would, and keeps the spaces of the
    // first column from reading as walls.
    if (touchesEdge) {
        for (std::string& row : grid) {
            row.insert(row.begin(), '#');
            row.push_back('#');
        }
        grid.insert(grid.begin(), std::string(width + 2, '#'));
        grid.push_back(std::string(width + 2, '#'));
    }

    const auto blankRow = [](const std::string& row) {
        return row.find_first_not_of('-') == std::string::npos;
    };
    while (!grid.empty() && blankRow(grid.back())) grid.pop_back();
    while (!grid.empty() && blankRow(grid.front())) grid.erase(grid.begin());
    if (grid.empty()) return grid;
    // Finds the columns to keep for all rows together: for "--###--" and "-####--" lead becomes 1
    // and used 5, leaving "-###" and "####". One common cut keeps the columns aligned and the rows
    // equally long.
    std::size_t lead = grid[0].size();
    std::size_t used = 0;
    for (const std::string& row : grid) {
        const auto first = row.find_first_not_of('-');
        const auto last = row.find_last_not_of('-');
        if (first == std::string::npos) continue;
        lead = std::min(lead, first);
        used = std::max(used, last + 1);
    }
    for (std::string& row : grid) row = row.substr(lead, used - lead);
    return grid;
}

}  // namespace

Result<std::vector<XsbLevel>> readXsb(std::string_view text) {
    // Left in place, the mark's bytes would make a board row on the first line read as text.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string> lines = splitLines(text);
    std::vector<LineKind> kinds;
    kinds.reserve(lines.size());
    for (std::string& line : lines) kinds.push_back(classify(line));

    std::vector<Block> boards;
    for (std::size_t i = 0; i < lines.size();) {
        if (kinds[i] != LineKind::Board) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        while (i < lines.size() && kinds[i] == LineKind::Board) ++i;
        boards.push_back({first, i});
    }
    if (boards.empty()) return Error{"no board found (board rows are made of \"# @+$*.-_\")"};

    std::vector<Surroundings> around(boards.size());
    // There is one more gap than boards: gap b lies before board b, and the last one follows the
    // final board. The outer two have a single neighbour, which gets all their lines, blank ones
    // included.
    for (std::size_t b = 0; b <= boards.size(); ++b) {
        const std::size_t gapFirst = b == 0 ? 0 : boards[b - 1].last;
        const std::size_t gapLast = b == boards.size() ? lines.size() : boards[b].first;
        std::vector<std::string> gap(lines.begin() + static_cast<std::ptrdiff_t>(gapFirst),
                                     lines.begin() + static_cast<std::ptrdiff_t>(gapLast));
        const auto blank = [](const std::string& l) { return l.empty(); };
        const auto firstBlank = std::find_if(gap.begin(), gap.end(), blank);
        if (b == 0) {
            around[0].before.assign(gap.begin(), gap.end());
        } else if (b == boards.size()) {
            around[b - 1].after.assign(gap.begin(), gap.end());
        } else if (firstBlank == gap.end()) {
            // No blank line to split on: metadata goes with the board above, free text names the one below.
            for (const std::string& l : gap)
                (keyValueOf(l) ? around[b - 1].after : around[b].before).push_back(l);
        } else {
            // base() of the reverse search points just past the last blank line. With gap lines
            // "Title: A", "", "note", "", "; 2" the board above gets the first, the board below
            // gets the last, and "note" goes to neither.
            const auto lastBlank = std::find_if(gap.rbegin(), gap.rend(), blank).base();
            around[b - 1].after.assign(gap.begin(), firstBlank);
            around[b].before.assign(lastBlank, gap.end());
        }
    }

    std::vector<XsbLevel> levels;
    levels.reserve(boards.size());
    for (std::size_t b = 0; b < boards.size(); ++b) {
        XsbLevel level;
        level.title = titleOf(around[b]);
        auto solution = solutionOf(around[b]);
        if (solution) {
            level.solution = std::move(solution).value();
        } else {
            level.solutionProblem = "level " + std::to_string(b + 1) + " (line " +
                                    std::to_string(boards[b].first + 1) + "): " + solution.error();
        }
        const std::vector<std::string> board(lines.begin() + static_cast<std::ptrdiff_t>(boards[b].first),
                                             lines.begin() + static_cast<std::ptrdiff_t>(boards[b].last));
        level.rows = toGameRows(board);
        levels.push_back(std::move(level));
    }
    return levels;
}

}  // namespace ck
