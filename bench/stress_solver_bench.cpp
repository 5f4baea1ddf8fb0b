// The solver on its stress set (bench/stress): per group of 7, 8 and 10 boxes and per mode, how many
// levels are solved within the time limit (60 s optimal, 10 s any solution, one core), the median
// time and stored positions, the largest memory of the stored positions and what it came to a position.
//
// A full run takes up to half an hour; run the groups side by side with --benchmark_filter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/stage.hpp"
#include "game/level/xsb_reader.hpp"
#include "solver/solve_position.hpp"

#include "pruning_steps.hpp"

namespace {

using namespace ck;
using namespace ck::solver;

std::vector<BoardCells> stressLevels(int boxes) {
    std::ifstream in(CK_SOURCE_DIR "/bench/stress/boxes" + std::to_string(boxes) + ".xsb");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<BoardCells> levels;
    const auto read = readXsb(text.str());
    if (!read.ok()) return levels;
    for (const XsbLevel& level : read.value()) {
        MapData data{level.rows, ""};
        const auto stage = buildStage(data);
        if (stage.ok()) levels.push_back(cellsOf(stage.value()));
    }
    return levels;
}

template <typename T>
double median(std::vector<T> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? static_cast<double>(values[mid])
                             : (static_cast<double>(values[mid - 1]) + static_cast<double>(values[mid])) / 2;
}

void solveGroup(benchmark::State& state, int boxes, const SolveOptions& options) {
    const std::vector<BoardCells> levels = stressLevels(boxes);
    if (levels.size() < 10) state.SkipWithError("the stress set is missing levels");
    std::int64_t solved = 0;
    std::vector<std::int64_t> millis;
    std::vector<std::uint64_t> states;
    std::uint64_t peakBytes = 0, peakStates = 0;
    for (auto _ : state) {
        for (const BoardCells& level : levels) {
            const SolveResult result = solvePosition(level, options);
            solved += result.status == SolveStatus::Solved ? 1 : 0;
            millis.push_back(result.elapsed.count());
            states.push_back(result.states);
            if (result.storeBytes > peakBytes) {
                peakBytes = result.storeBytes;
                peakStates = result.states;
            }
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["solved"] = static_cast<double>(solved);
    state.counters["median_ms"] = median(millis);
    state.counters["median_states"] = median(states);
    state.counters["peak_MB"] = static_cast<double>(peakBytes) / (1 << 20);
    // Of the search that stored the most: nodes, boxes, table and open lists over its positions.
    state.counters["bytes_per_state"] =
        peakStates ? static_cast<double>(peakBytes) / static_cast<double>(peakStates) : 0;
}

void BM_StressSet(benchmark::State& state) {
    const bool any = state.range(1) != 0;
    solveGroup(state, static_cast<int>(state.range(0)),
               {.mode = any ? SolveMode::Any : SolveMode::Optimal,
                .maxStates = 1'000'000'000,
                .maxTime = any ? std::chrono::seconds(10) : std::chrono::seconds(60)});
}

// What each pruning step and the matching bound save on the 7-box group, optimal mode.
void BM_SevenBoxesWithout(benchmark::State& state) {
    const PruningStepOff& step = kPruningStepsOff.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(step.name);
    solveGroup(state, 7,
               {.pruning = step.pruning, .maxStates = 1'000'000'000, .maxTime = std::chrono::seconds(60)});
}

// The same for the any-solution search on the 10-box group, which the pushes of a corral's fence serve.
void BM_TenBoxesAnyWithout(benchmark::State& state) {
    const PruningStepOff& step = kPruningStepsOff.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(step.name);
    solveGroup(state, 10,
               {.mode = SolveMode::Any,
                .pruning = step.pruning,
                .maxStates = 1'000'000'000,
                .maxTime = std::chrono::seconds(10)});
}

// As the game solves a player's pack for hints: the optimal search with a budget of a million
// positions, any solution when that gives up; the time is the wall-clock time of an answer.
void BM_PackHintBudget(benchmark::State& state) {
    solveGroup(
        state, static_cast<int>(state.range(0)),
        {.mode = SolveMode::OptimalElseAny, .maxStates = 1'000'000, .maxTime = std::chrono::seconds(10)});
}

}  // namespace

BENCHMARK(BM_StressSet)
    ->ArgsProduct({{7, 8, 10}, {0, 1}})
    ->ArgNames({"boxes", "any"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_SevenBoxesWithout)->DenseRange(0, kLastPruningStep)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TenBoxesAnyWithout)->DenseRange(0, kLastPruningStep)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PackHintBudget)->Arg(8)->Arg(10)->ArgName("boxes")->Iterations(1)->Unit(benchmark::kSecond);
