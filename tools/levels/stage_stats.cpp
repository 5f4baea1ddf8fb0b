/*
 * Turns stages into StageFigures records, then tabulates them or checks them against the rules of
 * the set. measureFolder fills one record per file on several threads through measure, which
 * solves the stage and ends in figuresOf; a caller that already has a solution can start at
 * figuresOf. A stage that cannot be read, built or solved still gets a record, with `ok` false and
 * the reason in `error`, so the list keeps its length and order. The summary and the curve checks
 * walk that list by position, taking means and medians from measured stages only.
 */
#include "levels/stage_stats.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"
#include "levels/difficulty.hpp"
#include "levels/layout.hpp"
#include "levels/level_source.hpp"
#include "levels/level_writer.hpp"
#include "levels/parallel.hpp"
#include "levels/verify.hpp"
#include "levels/wall_patterns.hpp"
#include "solver/solver.hpp"
#include "solver/solver_board.hpp"

namespace ck::levels {

using namespace ck::solver;

namespace {

StageFigures failed(std::size_t number, std::string error) {
    StageFigures figures;
    figures.number = number;
    figures.error = std::move(error);
    return figures;
}

std::string templateOf(const std::string& text) {
    // With exceptions turned off, broken JSON gives a discarded value, which is no object, so bad
    // text ends in an empty name just like a missing or non-string entry.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return {};
    const auto it = json.find("template");
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// Each step needs the result of the one before, so the first failure ends the chain and supplies
// the error. The positions expanded here feed the difficulty, so changing the search settings can
// shift the figures of unchanged stages.
StageFigures measure(const std::filesystem::path& folder, std::size_t number, std::uint64_t maxStates) {
    const auto text = readTextFile(levelFilePath(folder, number));
    if (!text) return failed(number, text.error());
    auto data = readMapData(text.value());
    if (!data) return failed(number, data.error());
    auto stage = buildStage(data.value());
    if (!stage) return failed(number, stage.error());
    const auto board = solverBoardOf(stage.value());
    if (!board) return failed(number, board.error());
    const SolveResult solved =
        solve(board.value(), SolveOptions{.pruning = kDifficultySearch, .maxStates = maxStates});
    // A search that gave up leaves open whether a solution exists, so it gets a message of its
    // own.
    if (solved.status != SolveStatus::Solved)
        return failed(number, solved.status == SolveStatus::GaveUp ? "gave up" : "unsolvable");
    return figuresOf(number, *data.value().map, solved.solution, solved.expanded, templateOf(text.value()));
}

// `value` picks one figure from a record. An empty block gives 0 instead of a division by zero.
template <class Value>
double meanOf(const std::vector<const StageFigures*>& block, Value value) {
    double sum = 0;
    for (const StageFigures* f : block) sum += static_cast<double>(value(*f));
    return block.empty() ? 0 : sum / static_cast<double>(block.size());
}

// Sorts a copy of the picked figures. An even count takes the mean of the middle two, so 10, 20,
// 40 and 90 give 30; an empty block gives 0.
template <class Value>
double medianOf(const std::vector<const StageFigures*>& block, Value value) {
    std::vector<double> values;
    values.reserve(block.size());
    for (const StageFigures* f : block) values.push_back(static_cast<double>(value(*f)));
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Returns pointers into `stages`, which must outlive the block and stay unchanged meanwhile. `to`
// may lie past the end, so callers can ask for a full last block.
std::vector<const StageFigures*> measured(const std::vector<StageFigures>& stages, std::size_t from,
                                          std::size_t to) {
    std::vector<const StageFigures*> block;
    for (std::size_t i = from; i < std::min(to, stages.size()); ++i) {
        if (stages[i].ok) block.push_back(&stages[i]);
    }
    return block;
}

}  // namespace

// Builds the stage from `rows`, so no file is needed. `ok` is set only once both the stage and the
// shape of its solution are known; the difficulty combines that shape, the box count and the
// search effort.
StageFigures figuresOf(std::size_t number, const std::vector<std::string>& rows, const std::string& solution,
                       std::uint64_t searchEffort, const std::string& roomTemplate) {
    MapData data{rows, ""};
    auto stage = buildStage(data);
    if (!stage) return failed(number, stage.error());
    const auto shape = shapeOf(stage.value(), solution);
    if (!shape) return failed(number, shape.error());
    StageFigures figures;
    figures.number = number;
    figures.ok = true;
    figures.boxes = static_cast<std::int32_t>(stage.value().box.size());
    figures.floor = static_cast<std::int32_t>(stage.value().caro.size());
    // Each box adds the number of goals equal to it: boxes at A and B with goals at B and C give
    // 1.
    for (const auto& box : stage.value().box) {
        figures.boxesOnGoals += static_cast<std::int32_t>(
            std::count(stage.value().point.begin(), stage.value().point.end(), box));
    }
    for (const std::string& row : rows)
        figures.width = std::max(figures.width, static_cast<std::int32_t>(row.size()));
    figures.height = static_cast<std::int32_t>(rows.size());
    figures.moves = shape.value().moves;
    figures.pushes = shape.value().pushes;
    figures.searchEffort = searchEffort;
    figures.difficulty = difficultyOf(shape.value(), stage.value().box.size(), searchEffort);
    figures.roomTemplate = roomTemplate;
    figures.wallPatterns = wallPatterns(rows);
    return figures;
}

std::vector<StageFigures> measureFolder(const std::filesystem::path& folder, unsigned threads,
                                        std::uint64_t maxStates) {
    const std::vector<std::size_t> numbers = levelFileNumbers(folder);
    std::vector<StageFigures> figures(numbers.size());
    // Each call writes only its own slot of a vector sized beforehand, so the threads need no lock
    // and the order follows `numbers`, whichever finishes first.
    parallelFor(numbers.size(), threads,
                [&](std::size_t i) { figures[i] = measure(folder, numbers[i], maxStates); });
    return figures;
}

std::vector<std::string> summaryLines(const std::vector<StageFigures>& stages, std::size_t block) {
    std::vector<std::string> lines{
        "| stages | boxes | floor cells | board | moves | pushes | search effort (median) | difficulty | "
        "room templates |",
        "|---|---|---|---|---|---|---|---|---|"};
    // `block` must be above zero, or `from` would not advance. With 250 stages and blocks of 100,
    // the rows cover 100, 100 and 50 stages.
    for (std::size_t from = 0; from < stages.size(); from += block) {
        const std::size_t to = std::min(stages.size(), from + block);
        const auto figures = measured(stages, from, to);
        std::set<std::string> templates;
        for (const StageFigures* f : figures) {
            if (!f->roomTemplate.empty()) templates.insert(f->roomTemplate);
        }
        char line[320];
        // snprintf reads its arguments by the format alone, so their order and types must match
        // it: doubles for the means and the median, std::size_t for the counts. Text too long for
        // `line` is cut.
        std::snprintf(line, sizeof line,
                      "| %zu-%zu | %.2f | %.1f | %.1f x %.1f | %.1f | %.1f | %.0f | %.1f | %zu |%s",
                      stages[from].number, stages[to - 1].number,
                      meanOf(figures, [](const auto& f) { return f.boxes; }),
                      meanOf(figures, [](const auto& f) { return f.floor; }),
                      meanOf(figures, [](const auto& f) { return f.width; }),
                      meanOf(figures, [](const auto& f) { return f.height; }),
                      meanOf(figures, [](const auto& f) { return f.moves; }),
                      meanOf(figures, [](const auto& f) { return f.pushes; }),
                      medianOf(figures, [](const auto& f) { return f.searchEffort; }),
                      meanOf(figures, [](const auto& f) { return f.difficulty; }), templates.size(),
                      figures.size() == to - from ? "" : " some stages could not be measured");
        lines.emplace_back(line);
    }
    return lines;
}

// A rise gives a negative `fall` and passes neither test. For 30, 18, 20, 8 the falls are 12, -2
// and 12: two are sharp, and the first stays the largest because the comparison is strict.
DifficultyDrops difficultyDrops(const std::vector<StageFigures>& stages) {
    DifficultyDrops drops;
    for (std::size_t i = 1; i < stages.size(); ++i) {
        const double fall = stages[i - 1].difficulty - stages[i].difficulty;
        if (fall > kSharpDrop) ++drops.sharp;
        if (fall > drops.largest) {
            drops.largest = fall;
            drops.largestTo = stages[i].number;
        }
    }
    return drops;
}

std::vector<std::string> curveProblems(const std::vector<StageFigures>& stages) {
    std::vector<std::string> problems;
    const auto difficulty = [](const StageFigures& f) { return f.difficulty; };
    // The ranges in the message come from positions, not from `number`: at `from` 50, indices 0-49
    // are compared with 50-99 and printed as 1-50 and 51-100. A shorter last block is compared
    // too.
    for (std::size_t from = 50; from < stages.size(); from += 50) {
        const double before = medianOf(measured(stages, from - 50, from), difficulty);
        const double now = medianOf(measured(stages, from, from + 50), difficulty);
        if (now < before) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "median difficulty falls from %.1f (stages %zu-%zu) to %.1f (%zu-%zu)", before,
                          from - 49, from, now, from + 1, std::min(from + 50, stages.size()));
            problems.emplace_back(line);
        }
    }
    // The fixed indices below fit only a set of exactly 1000. With a middle median of 2000, a last
    // one of 20000 passes and 19999 is reported.
    if (stages.size() == 1000) {
        const auto effort = [](const StageFigures& f) { return f.searchEffort; };
        const double middle = medianOf(measured(stages, 500, 600), effort);
        const double last = medianOf(measured(stages, 900, 1000), effort);
        if (last < 10 * middle) {
            char line[160];
            std::snprintf(
                line, sizeof line,
                "median search effort of stages 901-1000 (%.0f) is under ten times that of 501-600 (%.0f)",
                last, middle);
            problems.emplace_back(line);
        }
    }
    for (std::size_t from = 0; from < stages.size(); from += 100) {
        std::map<std::uint16_t, std::size_t> counts;
        for (std::size_t i = from; i < std::min(stages.size(), from + 100); ++i) {
            for (const std::uint16_t p : stages[i].wallPatterns) ++counts[p];
        }
        for (const auto& [pattern, count] : counts) {
            if (count <= kMaxPatternRepeats) continue;
            problems.push_back("a 4x4 wall pattern (" + std::to_string(pattern) + ") is in " +
                               std::to_string(count) + " of stages " + std::to_string(from + 1) + "-" +
                               std::to_string(std::min(stages.size(), from + 100)));
        }
    }
    // Each new idea of the tutorial starts easy again, so only later hundreds are held to the bound.
    for (std::size_t from = 100; from < stages.size(); from += 100) {
        const std::size_t to = std::min(stages.size(), from + 100);
        // Starts one stage early so that the fall into the hundred's first stage counts too: at
        // `from` 100 it copies indices 99-199, which is 101 stages and 100 steps. The loop begins
        // at 100, so `from - 1` cannot wrap.
        const std::vector<StageFigures> hundred(stages.begin() + static_cast<std::ptrdiff_t>(from - 1),
                                                stages.begin() + static_cast<std::ptrdiff_t>(to));
        const std::size_t sharp = difficultyDrops(hundred).sharp;
        if (sharp <= kMaxSharpDropsPerHundred) continue;
        problems.push_back("difficulty falls by more than " + std::to_string(static_cast<int>(kSharpDrop)) +
                           " " + std::to_string(sharp) + " times in stages " + std::to_string(from + 1) +
                           "-" + std::to_string(to));
    }
    // A box that starts on its goal and stays there only pads the count; the tutorial teaches with one.
    for (std::size_t i = 100; i < stages.size(); ++i) {
        if (stages[i].boxesOnGoals <= 1) continue;
        problems.push_back("stage " + std::to_string(stages[i].number) + " starts with " +
                           std::to_string(stages[i].boxesOnGoals) + " boxes on their goals");
    }
    return problems;
}

}  // namespace ck::levels
