// Solver throughput on a fixed hard stage (six boxes, 142 moves, one of our generated stages): positions
// stored per second, for the full optimal solve and for the bounded proof that verify runs.
#include <benchmark/benchmark.h>

#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"
#include "solver/solver.hpp"
#include "solver/solver_board.hpp"

#include "pruning_steps.hpp"

namespace {

using namespace ck;
using namespace ck::solver;

constexpr std::int32_t kOptimalMoves = 142;

SolverBoard hardStage() {
    MapData data{std::vector<std::string>{"##########", "#...#    #", "#..###  ##", "# .# $$  #",
                                          "#        #", "#  $$$#$ #", "## #@ #  #", "-#########"},
                 ""};
    return solverBoardOf(buildStage(data).value()).value();
}

void run(benchmark::State& state, std::int32_t belowMoves, SolvePruning pruning = {}) {
    const SolverBoard board = hardStage();
    std::uint64_t states = 0;
    for (auto _ : state) {
        const SolveResult result =
            solve(board, SolveOptions{.pruning = pruning, .maxStates = 20'000'000, .belowMoves = belowMoves});
        if (result.status == SolveStatus::GaveUp) state.SkipWithError("hit the state cap");
        if (belowMoves == 0 && result.moves != kOptimalMoves) state.SkipWithError("wrong optimum");
        states += result.states;
        benchmark::DoNotOptimize(result.solution.data());
    }
    state.counters["states_per_second"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
    state.counters["states"] =
        benchmark::Counter(static_cast<double>(states) / static_cast<double>(state.iterations()));
}

void BM_SolveHardStage(benchmark::State& state) {
    run(state, 0);
}
void BM_ProveHardStageOptimal(benchmark::State& state) {
    run(state, kOptimalMoves);
}

// What each pruning step and the matching bound save: the full solve with one of them off.
void BM_SolveHardStageWithout(benchmark::State& state) {
    const PruningStepOff& step = kPruningStepsOff.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(step.name);
    run(state, 0, step.pruning);
}

}  // namespace

BENCHMARK(BM_SolveHardStage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProveHardStageOptimal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveHardStageWithout)->DenseRange(0, kLastPruningStep)->Unit(benchmark::kMillisecond);
