/*
 * Judges level files by putting them through the game's parser, stage builder and board rules
 * before spending time on the solver. A text passes a chain of checks that ends at the first
 * failure, so a later check can rely on the earlier ones. For a folder, the stage numbers are
 * listed first, worker threads then fill one verdict slot each, and the search for repeated stages
 * waits until they are done. It compares the canonical keys that passing stages get in quality
 * mode.
 */
#include "levels/verify.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <set>
#include <unordered_map>

#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"
#include "game/puzzle/board_rules.hpp"
#include "levels/layout.hpp"
#include "levels/level_source.hpp"
#include "levels/level_writer.hpp"
#include "levels/parallel.hpp"
#include "levels/rng.hpp"
#include "solver/solver.hpp"
#include "solver/solver_board.hpp"

namespace ck::levels {

using namespace ck::solver;

namespace {

// Stages 1 to 20 may have a straight-line solution; from 21 on the quality check refuses one.
constexpr std::size_t kStraightLineStages = 20;

FileVerdict named(std::string name) {
    FileVerdict verdict;
    verdict.name = std::move(name);
    return verdict;
}

// Works on its own copy, so what the caller has filled in so far (boxes, moves, states) is kept in
// the failed result. It clears ok because the repeat check hands in verdicts that had passed.
FileVerdict fail(FileVerdict verdict, std::string message) {
    verdict.ok = false;
    verdict.message = std::move(message);
    return verdict;
}

// Upper-case letters, where a solution has any, must be exactly its pushes: the hint shows them that way.
std::optional<std::string> caseProblem(const Stage& stage, const std::string& letters) {
    // All lower case says nothing about pushes, so there is nothing to contradict.
    if (std::none_of(letters.begin(), letters.end(),
                     [](char c) { return std::isupper(static_cast<unsigned char>(c)); })) {
        return std::nullopt;
    }
    BoardCells cells = cellsOf(stage);
    for (std::size_t i = 0; i < letters.size() && i < stage.posHint.size(); ++i) {
        const PosObject step = stage.posHint[i];
        // The step is judged on the cells as they stand before it; applying it first would lose
        // whether it was a push.
        const StepResult result = tryStep(cells, step.posX, step.posY);
        const bool upper = std::isupper(static_cast<unsigned char>(letters[i])) != 0;
        if (upper != (result.kind == StepKind::Push)) {
            return "letter " + std::to_string(i + 1) + " is " +
                   (upper ? "upper case but walks" : "lower case but pushes");
        }
        applyStep(cells, result, step.posX, step.posY);
    }
    return std::nullopt;
}

std::optional<std::string> layoutProblem(const std::vector<std::string>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string& row = rows[r];
        if (row.size() != rows[0].size()) return "row " + std::to_string(r) + " differs in length from row 0";
        const auto firstWall = row.find('#');
        const auto lastWall = row.rfind('#');
        if (firstWall == std::string::npos) return "row " + std::to_string(r) + " has no wall";
        // A row without spaces gives npos, which is larger than any index, and passes. In "--# #-"
        // the wall at 2 comes before the space at 3; in "- ##" the space at 1 comes first and is
        // refused.
        if (row.find(' ') < firstWall)
            return "row " + std::to_string(r) + " has a space before its first wall";
        if (row.find(' ', lastWall) != std::string::npos)
            return "row " + std::to_string(r) + " has a space after its last wall";
    }
    return std::nullopt;
}

}  // namespace

FileVerdict verifyLevelText(const std::string& name, const std::string& text, std::size_t stageNumber,
                            const VerifyOptions& options) {
    FileVerdict verdict;
    verdict.name = name;
    auto data = readMapData(text);
    if (!data) return fail(verdict, "the game cannot read it: " + data.error());
    const std::vector<std::string> rows = *data.value().map;
    const std::string letters = data.value().solution;
    auto built = buildStage(data.value());
    if (!built) return fail(verdict, "the game cannot build it: " + built.error());
    const Stage& stage = built.value();
    verdict.boxes = static_cast<std::int32_t>(stage.box.size());

    if (const auto fit = screenFitProblem(rows))
        return fail(verdict, "does not fit the screen: " + *fit);
    if (stage.posHint.size() != static_cast<std::size_t>(stage.maxTarget)) {
        return fail(verdict,
                    "the solution holds characters that are not moves, so the target counts them too");
    }
    if (stage.posHint.empty()) return fail(verdict, "there is no solution");

    BoardCells cells = cellsOf(stage);
    const ReplayResult replay = replaySteps(cells, stage.posHint);
    if (replay.refused) return fail(verdict, "the board refuses step " + std::to_string(replay.accepted + 1));
    if (replay.solvedAt < 0) return fail(verdict, "the solution does not solve the stage");
    // solvedAt counts from 0: a 12-step solution must solve the stage at index 11. A smaller index
    // means steps left over after the end.
    if (static_cast<std::size_t>(replay.solvedAt) + 1 != stage.posHint.size()) {
        return fail(verdict, "the stage ends after step " + std::to_string(replay.solvedAt + 1) + " of " +
                                 std::to_string(stage.posHint.size()));
    }
    if (const auto problem = caseProblem(stage, letters)) return fail(verdict, *problem);
    verdict.moves = stage.maxTarget;

    const auto board = solverBoardOf(stage);
    if (!board) return fail(verdict, board.error());
    // The search is limited to solutions shorter than the given one, so finding one is the
    // failure. Running out of states proves nothing and fails too; any other status is taken as
    // the proof.
    const SolveResult proof =
        solve(board.value(), SolveOptions{.maxStates = options.maxStates, .belowMoves = stage.maxTarget});
    verdict.states = proof.states;
    if (proof.status == SolveStatus::Solved) {
        return fail(verdict, "not optimal: " + std::to_string(proof.moves) + " moves suffice (" +
                                 proof.solution + ")");
    }
    if (proof.status == SolveStatus::GaveUp) {
        return fail(verdict, "optimality not proven within " + std::to_string(proof.states) + " states");
    }

    if (options.quality) {
        if (const auto problem = layoutProblem(rows)) return fail(verdict, *problem);
        if (stageNumber > kStraightLineStages && isStraightLine(letters)) {
            return fail(verdict, "the solution is one straight line");
        }
        const Grid grid(rows);
        const std::vector<std::uint8_t> used = cellsUsedBy(grid, letters);
        for (std::size_t i = 0; i < grid.cells.size(); ++i) {
            // Goals, boxes and the keeper's start are other characters and are not tested. Cells
            // run row by row, so index 23 in a grid 9 wide is column 5, row 2.
            if (grid.cells[i] == ' ' && !used[i]) {
                return fail(verdict,
                            "floor at column " + std::to_string(static_cast<std::int32_t>(i) % grid.width) +
                                ", row " + std::to_string(static_cast<std::int32_t>(i) / grid.width) +
                                " is never reached");
            }
        }
        // Set in quality mode alone; the repeat check in verifyFolder needs it.
        verdict.key = canonicalKey(rows);
    }
    verdict.ok = true;
    verdict.message =
        std::to_string(stage.maxTarget) + " moves, optimal (" + std::to_string(proof.states) + " states)";
    return verdict;
}

std::vector<std::size_t> levelFileNumbers(const std::filesystem::path& folder) {
    std::vector<std::size_t> numbers;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of throwing,
    // and verifyFolder turns that into a failure.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The prefix is 7 characters, so a name of at most 13 leaves one to six digits: digits[0]
        // exists and stoull cannot overflow.
        if (name.rfind("mapdata", 0) != 0 || name.size() == 7 || name.size() > 13) continue;
        const std::string digits = name.substr(7);
        // A leading zero is refused so that each number has one name: mapdata7 counts, mapdata07
        // does not.
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            digits[0] == '0') {
            continue;
        }
        numbers.push_back(static_cast<std::size_t>(std::stoull(digits)));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

FolderVerdict verifyFolder(const std::filesystem::path& folder, const VerifyOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    FolderVerdict result;
    const std::vector<std::size_t> numbers = levelFileNumbers(folder);
    const std::size_t highest = numbers.empty() ? 0 : numbers.back();
    // Indexed by stage number, with slot 0 unused. Files 1, 2 and 4 give a highest of 4, so 3 is
    // reported missing.
    std::vector<std::uint8_t> present(highest + 1, 0);
    for (const std::size_t n : numbers) present[n] = 1;
    std::vector<std::size_t> checked(highest);
    for (std::size_t i = 0; i < highest; ++i) checked[i] = i + 1;
    if (options.sample > 0 && options.sample < highest) {
        Rng rng(options.sampleSeed);
        // A partial shuffle: slot i swaps with a slot from i to the end, so no stage is drawn
        // twice.
        for (std::size_t i = 0; i < options.sample; ++i)
            std::swap(checked[i], checked[i + rng.below(static_cast<std::uint32_t>(highest - i))]);
        checked.resize(options.sample);
        std::sort(checked.begin(), checked.end());
    }
    // Sized before the threads start: each index writes its own slot, so the writes need no lock
    // and the stage order is kept.
    result.files.resize(checked.size());

    parallelFor(checked.size(), options.threads, [&](std::size_t i) {
        const std::size_t number = checked[i];
        const std::string name = "mapdata" + std::to_string(number);
        if (!present[number]) {
            result.files[i] =
                fail(named(name), "missing: the game would find no stage " + std::to_string(number));
            return;
        }
        const auto text = readTextFile(levelFilePath(folder, number));
        if (!text) {
            result.files[i] = fail(named(name), text.error());
            return;
        }
        result.files[i] = verifyLevelText(name, text.value(), number, options);
    });

    if (options.quality) {
        std::unordered_map<std::string, std::string> seen;
        for (FileVerdict& v : result.files) {
            // A failed verdict may have no key, and two empty keys would look like a repeat. Going
            // in stage order, the first of two equal stages stands and the later one fails.
            if (!v.ok) continue;
            const auto [it, inserted] = seen.emplace(v.key, v.name);
            if (!inserted) v = fail(v, "the same stage as " + it->second + " up to rotation or reflection");
        }
    }
    for (const FileVerdict& v : result.files) result.failures += v.ok ? 0 : 1;
    // Without this entry an empty folder would count zero failures and pass.
    if (result.files.empty()) {
        result.files.push_back(fail(named(folder.string()), "holds no mapdata<N> file"));
        result.failures = 1;
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace ck::levels
