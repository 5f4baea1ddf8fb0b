// Stuck-box detection on the largest shipped stage (most floor cells, then most boxes): the check
// the level scene runs after every step that moved a box, and the dead-square map it builds once
// per layout. Target: under 1 ms per step.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"
#include "game/puzzle/board_rules.hpp"
#include "game/puzzle/deadlock.hpp"

namespace {

struct Largest {
    ck::BoardCells cells;
    std::string solution;
    int stage = 0;
};

const Largest& largestShipped() {
    static const Largest largest = [] {
        Largest best;
        for (int i = 1; i <= 1000; ++i) {
            std::ifstream in(std::string(CK_SOURCE_DIR) + "/assets/mapdata/mapdata" + std::to_string(i));
            if (!in) continue;
            std::stringstream text;
            text << in.rdbuf();
            auto data = ck::readMapData(text.str());
            if (!data.ok()) continue;
            auto stage = ck::buildStage(data.value());
            if (!stage.ok()) continue;
            const ck::BoardCells cells = ck::cellsOf(stage.value());
            const auto size = [](const ck::BoardCells& c) { return std::pair(c.caro.size(), c.box.size()); };
            if (best.stage == 0 || size(cells) > size(best.cells)) {
                best.cells = cells;
                best.solution = data.value().solution;
                best.stage = i;
            }
        }
        return best;
    }();
    return largest;
}

// One step's check: every box against the dead squares and the freeze test, over the positions
// of the stage's own solution so pushes, corners and boxes side by side all come up.
void BM_StuckBoxesPerStep(benchmark::State& state) {
    const Largest& stage = largestShipped();
    if (stage.stage == 0) {
        state.SkipWithError("no shipped stage could be read");
        return;
    }
    const ck::DeadSquares squares(stage.cells);
    std::vector<ck::BoardCells> positions{stage.cells};
    ck::BoardCells cells = stage.cells;
    for (const char letter : stage.solution) {
        const int h = (letter == 'l' || letter == 'L') ? -1 : (letter == 'r' || letter == 'R') ? 1 : 0;
        const int v = (letter == 'u' || letter == 'U') ? -1 : (letter == 'd' || letter == 'D') ? 1 : 0;
        const ck::StepResult step = ck::tryStep(cells, h, v);
        if (step.kind == ck::StepKind::Refused) break;
        (void)ck::applyStep(cells, step, h, v);
        positions.push_back(cells);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ck::stuckBoxes(positions[i], squares));
        i = (i + 1) % positions.size();
    }
    state.counters["stage"] = stage.stage;
    state.counters["cells"] = static_cast<double>(stage.cells.caro.size());
    state.counters["boxes"] = static_cast<double>(stage.cells.box.size());
}
BENCHMARK(BM_StuckBoxesPerStep)->Unit(benchmark::kMicrosecond);

// The dead-square map: once when the stage starts and again after a bombed wall.
void BM_DeadSquaresPerLayout(benchmark::State& state) {
    const Largest& stage = largestShipped();
    for (auto _ : state) benchmark::DoNotOptimize(ck::DeadSquares(stage.cells));
    state.counters["stage"] = stage.stage;
}
BENCHMARK(BM_DeadSquaresPerLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
