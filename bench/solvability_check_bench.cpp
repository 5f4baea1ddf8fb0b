// The check the game runs on its own thread after each push (can the stage still be solved?), on
// every shipped stage: from the position right after the push halfway along its shipped solution
// (solvable), and from the position after the first push that random steps from there make (often
// a push that loses the stage, which has to be proven). A push that finishes its stage is left out:
// the stage ends and nothing is asked. Target: median <= 50 ms, slowest <= 500 ms.
// Reports the median, the 95th percentile, the slowest, and how many checks gave up (the game then
// says nothing) or proved the position unsolvable. BM_HintFromHere times the hint ladder's search
// from the solvable positions (target: an answer within 1 s). With stored:1 each search is given
// the stage's stored solution, as the game gives it, and answers a position along it from it;
// stored:0 is the search alone.
//
// BM_LevelFrameWhileCheckRuns is one frame of the level scene while a check runs on its thread all
// the time (target: <= 1 ms); BM_LevelFrame the same frame with nothing running beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "engine/core/component_ref.hpp"
#include "game/help/help_searches.hpp"
#include "game/level_scene/solvability_watch.hpp"
#include "level_stage_support.hpp"
#include "shipped_stages.hpp"
#include "solver/solve_position.hpp"

namespace {

using namespace ck;

constexpr int kMaxRandomSteps = 400;

// Plays a step the rules accept; true when it pushed.
bool playStep(BoardCells& cells, PosObject step) {
    const StepResult result = tryStep(cells, step.posX, step.posY);
    if (result.kind != StepKind::Refused) (void)applyStep(cells, result, step.posX, step.posY);
    return result.kind == StepKind::Push;
}

struct Position {
    int stage;  // 1-based, as the top bar shows it
    BoardCells cells;
    solver::KnownSolution stored;  // the stage's stored solution from its start
};

std::vector<Position> positionsAfterAPush(bool randomPush) {
    std::vector<Position> positions;
    std::mt19937 dice(11);
    const PosObject kSteps[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (int n = 1; n <= bench::kShippedStages; ++n) {
        const auto stage = bench::shippedStage(n);
        if (!stage) continue;
        const std::vector<PosObject>& solution = stage->posHint;
        BoardCells cells = cellsOf(*stage);
        std::size_t pushes = 0;
        for (const PosObject& step : solution) pushes += playStep(cells, step) ? 1 : 0;
        const std::size_t half = std::max<std::size_t>(1, pushes / 2);
        cells = cellsOf(*stage);
        BoardCells before = cells;
        pushes = 0;
        for (const PosObject& step : solution) {
            before = cells;
            if (playStep(cells, step) && ++pushes == half) break;
        }
        if (randomPush) {
            cells = before;
            for (int i = 0; i < kMaxRandomSteps && !playStep(cells, kSteps[dice() % 4]); ++i) {
            }
        }
        // The push that finishes a stage ends it: the game asks nothing then.
        if (!allGoalsCovered(cells.point, cells.box))
            positions.push_back({n, std::move(cells), {cellsOf(*stage), solution, true}});
    }
    return positions;
}

void timeSearches(benchmark::State& state, HelpSearch search) {
    const bool randomPush = state.range(0) != 0;
    const bool stored = state.range(1) != 0;
    const std::vector<Position> positions = positionsAfterAPush(randomPush);
    if (positions.empty()) state.SkipWithError("no shipped stage could be read");
    std::vector<double> millis;
    std::int64_t unsolvable = 0, gaveUp = 0, notShortest = 0;
    double slowest = -1;
    int slowestStage = 0;
    for (auto _ : state) {
        for (const Position& position : positions) {
            const auto started = std::chrono::steady_clock::now();
            const solver::SolveResult result =
                search(position.cells, {},
                       stored ? std::span(&position.stored, 1) : std::span<const solver::KnownSolution>());
            millis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                    .count());
            if (millis.back() > slowest) {
                slowest = millis.back();
                slowestStage = position.stage;
            }
            unsolvable += result.status == solver::SolveStatus::Unsolvable ? 1 : 0;
            gaveUp += result.status == solver::SolveStatus::GaveUp ? 1 : 0;
            notShortest += result.status == solver::SolveStatus::Solved && !result.shortest ? 1 : 0;
        }
    }
    std::sort(millis.begin(), millis.end());
    state.counters["positions"] = static_cast<double>(millis.size());
    state.counters["unsolvable"] = static_cast<double>(unsolvable);
    state.counters["gave_up"] = static_cast<double>(gaveUp);
    state.counters["not_shortest"] = static_cast<double>(notShortest);
    state.counters["slowest_stage"] = slowestStage;
    state.counters["median_ms"] = millis.empty() ? 0 : millis[millis.size() / 2];
    state.counters["p95_ms"] = millis.empty() ? 0 : millis[millis.size() * 95 / 100];
    state.counters["max_ms"] = millis.empty() ? 0 : millis.back();
    state.counters["over_50ms"] =
        static_cast<double>(millis.end() - std::upper_bound(millis.begin(), millis.end(), 50.0));
}
void BM_CheckAfterPush(benchmark::State& state) {
    timeSearches(state, checkSolvable);
}
BENCHMARK(BM_CheckAfterPush)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"random_push", "stored"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The hint ladder's search from the same positions: the shortest solution within its time, else
// any (target: an answer within 1 s).
void BM_HintFromHere(benchmark::State& state) {
    timeSearches(state, solveForHint);
}
BENCHMARK(BM_HintFromHere)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"random_push", "stored"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A search that never ends on its own: the hardest shipped position checked again and again
// until the watch stops it.
solver::SolveResult busySearch(const BoardCells& position, const std::stop_token& stop) {
    solver::SolveResult result;
    while (!stop.stop_requested())
        result = solver::solvePosition(position, {.mode = solver::SolveMode::Optimal, .stop = stop});
    return result;
}

void levelFrame(benchmark::State& state, bool checkRunning) {
    bench::LevelStage stage(bench::roomLevel(11, 13, 4));
    SolvabilityWatch* watch = liveInstance(SolvabilityWatch::Instance);
    if (watch == nullptr) {
        state.SkipWithError("no solvability watch in the level scene");
        return;
    }
    if (checkRunning) watch->setSolver(busySearch);
    for (int i = 0; i < 10; ++i) stage.engine.frame(1.0f / 60);
    if (checkRunning && !watch->busy()) state.SkipWithError("no check is running");
    for (auto _ : state) stage.engine.frame(1.0f / 60);
    state.counters["check_running"] = watch->busy() ? 1 : 0;
}

void BM_LevelFrameWhileCheckRuns(benchmark::State& state) {
    levelFrame(state, true);
}
BENCHMARK(BM_LevelFrameWhileCheckRuns)->Unit(benchmark::kMicrosecond);

void BM_LevelFrame(benchmark::State& state) {
    levelFrame(state, false);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
