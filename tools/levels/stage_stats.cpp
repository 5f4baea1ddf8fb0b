#include "levels/stage_stats.hpp"

#include <algorithm>
#include <cstdio>

#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"
#include "levels/difficulty.hpp"
#include "levels/level_source.hpp"
#include "levels/level_writer.hpp"
#include "levels/parallel.hpp"
#include "solver/solver.hpp"
#include "solver/solver_board.hpp"
#include "levels/verify.hpp"

namespace ck::levels {

using namespace ck::solver;

namespace {

StageFigures measure(const std::filesystem::path& folder, std::size_t number, std::uint64_t maxStates) {
    StageFigures figures;
    figures.number = number;
    const auto text = readTextFile(levelFilePath(folder, number));
    if (!text) {
        figures.error = text.error();
        return figures;
    }
    auto data = readMapData(text.value());
    if (!data) {
        figures.error = data.error();
        return figures;
    }
    auto stage = buildStage(data.value());
    if (!stage) {
        figures.error = stage.error();
        return figures;
    }
    const auto board = solverBoardOf(stage.value());
    if (!board) {
        figures.error = board.error();
        return figures;
    }
    const SolveResult solved = solve(board.value(), SolveOptions{.maxStates = maxStates});
    if (solved.status != SolveStatus::Solved) {
        figures.error = solved.status == SolveStatus::GaveUp ? "gave up" : "unsolvable";
        return figures;
    }
    const auto shape = shapeOf(stage.value(), solved.solution);
    if (!shape) {
        figures.error = shape.error();
        return figures;
    }
    figures.ok = true;
    figures.boxes = static_cast<std::int32_t>(stage.value().box.size());
    figures.moves = solved.moves;
    figures.difficulty = difficultyOf(shape.value(), stage.value().box.size(), solved.expanded);
    return figures;
}

}  // namespace

std::vector<StageFigures> measureFolder(const std::filesystem::path& folder, unsigned threads,
                                        std::uint64_t maxStates) {
    const std::vector<std::size_t> numbers = levelFileNumbers(folder);
    std::vector<StageFigures> figures(numbers.size());
    parallelFor(numbers.size(), threads,
                [&](std::size_t i) { figures[i] = measure(folder, numbers[i], maxStates); });
    return figures;
}

std::vector<std::string> summaryLines(const std::vector<StageFigures>& stages, std::size_t block) {
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < stages.size(); from += block) {
        const std::size_t to = std::min(stages.size(), from + block);
        double boxes = 0, moves = 0, difficulty = 0;
        std::size_t counted = 0;
        for (std::size_t i = from; i < to; ++i) {
            if (!stages[i].ok) continue;
            boxes += stages[i].boxes;
            moves += stages[i].moves;
            difficulty += stages[i].difficulty;
            ++counted;
        }
        const double n = counted == 0 ? 1.0 : static_cast<double>(counted);
        char line[160];
        std::snprintf(line, sizeof line,
                      "stages %4zu-%4zu: mean boxes %.2f, mean moves %5.1f, mean difficulty %5.1f%s",
                      stages[from].number, stages[to - 1].number, boxes / n, moves / n, difficulty / n,
                      counted == to - from ? "" : " (some stages could not be measured)");
        lines.emplace_back(line);
    }
    return lines;
}

}  // namespace ck::levels
