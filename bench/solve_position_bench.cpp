// Solving from positions reached in play on the shipped stages, the work behind a hint from the
// current position and the rewind to the last solvable one: every tenth stage, from the positions a
// quarter, half and three quarters along its shipped solution, and from where random legal steps
// lead (often a position that can no longer be solved, which must be proven so). Reports the median,
// the 95th percentile and the slowest answer, and how many took more than 50 ms. With stored:1 each
// position is solved as the game solves it, given its stage's stored solution (a position along it
// is answered by the rest of it); stored:0 is the search alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "shipped_stages.hpp"
#include "solver/solution_replay.hpp"
#include "solver/solve_position.hpp"
#include "solver/solver_board.hpp"

#include "pruning_steps.hpp"

namespace {

using namespace ck;
using namespace ck::solver;

constexpr int kEvery = 10;
constexpr std::int32_t kRandomSteps = 40;
constexpr double kSlowMillis = 50.0;  // an answer the player would notice waiting for

void playStep(BoardCells& cells, PosObject step) {
    const StepResult result = tryStep(cells, step.posX, step.posY);
    if (result.kind != StepKind::Refused) applyStep(cells, result, step.posX, step.posY);
}

struct PositionInPlay {
    BoardCells cells;
    KnownSolution stored;  // the stage's stored solution from its start
};

std::vector<PositionInPlay> positionsInPlay(bool randomPlay) {
    std::vector<PositionInPlay> positions;
    std::mt19937 dice(7);
    const PosObject kSteps[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (int n = kEvery; n <= bench::kShippedStages; n += kEvery) {
        const auto stage = bench::shippedStage(n);
        if (!stage) continue;
        const std::vector<PosObject>& solution = stage->posHint;
        for (const std::size_t quarter : {1u, 2u, 3u}) {
            BoardCells cells = cellsOf(*stage);
            const std::size_t steps = randomPlay ? 0 : solution.size() * quarter / 4;
            for (std::size_t i = 0; i < steps; ++i) playStep(cells, solution[i]);
            for (std::int32_t i = 0; randomPlay && i < kRandomSteps * static_cast<std::int32_t>(quarter); ++i)
                playStep(cells, kSteps[dice() % 4]);
            positions.push_back({std::move(cells), {cellsOf(*stage), solution, true}});
        }
    }
    return positions;
}

// The hint ladder's next push taken, then asked again: from each position in play that can be solved,
// its shortest solution's first push is played, and the position after it comes with that solution
// (as the ladder remembers its last shortest answer) instead of the stage's stored one.
std::vector<PositionInPlay> positionsAfterTheNextPush(bool randomPlay) {
    std::vector<PositionInPlay> after;
    for (const PositionInPlay& position : positionsInPlay(randomPlay)) {
        const SolveResult answer = solvePosition(position.cells, {.maxTime = std::chrono::seconds(5)});
        if (answer.status != SolveStatus::Solved) continue;
        KnownSolution known{position.cells, {}, true};
        BoardCells cells = position.cells;
        bool pushed = false;
        for (const char letter : answer.solution) {
            const auto d = static_cast<std::size_t>(
                std::find(kDirectionLetters.begin(), kDirectionLetters.end(), letter | 0x20) -
                kDirectionLetters.begin());
            known.steps.emplace_back(kDirectionX[d], kDirectionY[d]);
            if (!pushed) playStep(cells, known.steps.back());
            pushed = pushed || (letter >= 'A' && letter <= 'Z');
        }
        if (!allGoalsCovered(cells.point, cells.box)) after.push_back({std::move(cells), std::move(known)});
    }
    return after;
}

void solveAll(benchmark::State& state, const std::vector<PositionInPlay>& positions, SolveMode mode,
              const SolvePruning& pruning, bool stored) {
    if (positions.empty()) state.SkipWithError("no shipped stage could be read");
    const SolveOptions options{
        .mode = mode, .pruning = pruning, .maxStates = 20'000'000, .maxTime = std::chrono::seconds(5)};
    std::vector<double> millis;
    std::int64_t unsolvable = 0, gaveUp = 0, refused = 0;
    // The slow answers by what they answered: a proof that none exists costs another search than a
    // shortest solution does.
    std::int64_t slowSolved = 0, slowUnsolvable = 0, slowGaveUp = 0;
    std::uint64_t states = 0;
    std::int64_t moves = 0;  // of every solution given: the any-solution search trades length for speed
    for (auto _ : state) {
        for (const PositionInPlay& position : positions) {
            const auto started = std::chrono::steady_clock::now();
            const SolveResult result = stored ? solvePosition(position.cells, options, position.stored)
                                              : solvePosition(position.cells, options);
            millis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                    .count());
            if (millis.back() > kSlowMillis) {
                slowSolved += result.status == SolveStatus::Solved ? 1 : 0;
                slowUnsolvable += result.status == SolveStatus::Unsolvable ? 1 : 0;
                slowGaveUp += result.status == SolveStatus::GaveUp ? 1 : 0;
            }
            // The release build checks no answer: count those the rules refuse (there should be none; a
            // board already solved is answered by no move, which the replay refuses as ending nothing).
            refused += result.status == SolveStatus::Solved && !result.solution.empty() &&
                               !replaySolution(position.cells, result.solution).ok()
                           ? 1
                           : 0;
            unsolvable += result.status == SolveStatus::Unsolvable ? 1 : 0;
            gaveUp += result.status == SolveStatus::GaveUp ? 1 : 0;
            states += result.states;
            moves += result.status == SolveStatus::Solved ? result.moves : 0;
        }
    }
    std::sort(millis.begin(), millis.end());
    state.counters["positions"] = static_cast<double>(millis.size());
    state.counters["unsolvable"] = static_cast<double>(unsolvable);
    state.counters["gave_up"] = static_cast<double>(gaveUp);
    state.counters["refused"] = static_cast<double>(refused);
    state.counters["states"] = static_cast<double>(states);
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["median_ms"] = millis.empty() ? 0 : millis[millis.size() / 2];
    state.counters["p95_ms"] = millis.empty() ? 0 : millis[millis.size() * 95 / 100];
    state.counters["max_ms"] = millis.empty() ? 0 : millis.back();
    state.counters["over_50ms"] =
        static_cast<double>(millis.end() - std::upper_bound(millis.begin(), millis.end(), kSlowMillis));
    state.counters["slow_solved"] = static_cast<double>(slowSolved);
    state.counters["slow_unsolvable"] = static_cast<double>(slowUnsolvable);
    state.counters["slow_gave_up"] = static_cast<double>(slowGaveUp);
}

void BM_SolveFromPositionsInPlay(benchmark::State& state) {
    solveAll(state, positionsInPlay(state.range(0) != 0),
             state.range(1) != 0 ? SolveMode::Any : SolveMode::Optimal, {}, state.range(2) != 0);
}

// What each pruning step saves in play, the search alone.
void BM_PositionsInPlayWithout(benchmark::State& state) {
    const PruningStepOff& step = kPruningStepsOff.at(static_cast<std::size_t>(state.range(2)));
    state.SetLabel(step.name);
    solveAll(state, positionsInPlay(state.range(0) != 0),
             state.range(1) != 0 ? SolveMode::Any : SolveMode::Optimal, step.pruning, false);
}

// answered:1 with the shortest answer from the position before the push, answered:0 the search alone.
void BM_SolveAfterTheNextPush(benchmark::State& state) {
    solveAll(state, positionsAfterTheNextPush(state.range(0) != 0), SolveMode::Optimal, {},
             state.range(1) != 0);
}

}  // namespace

BENCHMARK(BM_SolveFromPositionsInPlay)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"random_play", "any", "stored"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionsInPlayWithout)
    ->ArgsProduct({{0, 1}, {0, 1}, benchmark::CreateDenseRange(0, kLastPruningStep, 1)})
    ->ArgNames({"random_play", "any", "step"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveAfterTheNextPush)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"random_play", "answered"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
