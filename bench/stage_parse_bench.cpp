// Reading and building a 50 x 50 stage from its level-file text, as the level scene does on entry.
// Target: at most 2 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"

namespace {

using namespace ck;

// A walled 50 x 50 room with pillars, a row of boxes and goals and a character: every list gets long.
std::string largeLevelText() {
    std::string text = "{\"map\": [";
    for (int r = 0; r < 50; ++r) {
        std::string row(50, ' ');
        for (int c = 0; c < 50; ++c) {
            if (r == 0 || r == 49 || c == 0 || c == 49 || (r % 4 == 0 && c % 4 == 0))
                row[static_cast<std::size_t>(c)] = '#';
        }
        if (r == 10) {
            for (int c = 5; c < 45; c += 3) row[static_cast<std::size_t>(c)] = '$';
        }
        if (r == 30) {
            for (int c = 5; c < 45; c += 3) row[static_cast<std::size_t>(c)] = '.';
        }
        if (r == 25) row[25] = '@';
        text += (r ? ", \"" : "\"") + row + "\"";
    }
    text += "], \"solution\": \"" + std::string(300, 'r') + "\"}";
    return text;
}

void BM_ReadAndBuildLargeStage(benchmark::State& state) {
    const std::string text = largeLevelText();
    for (auto _ : state) {
        auto data = readMapData(text);
        if (!data) {
            state.SkipWithError("the level text does not read");
            break;
        }
        auto stage = buildStage(data.value());
        if (!stage) {
            state.SkipWithError("the stage does not build");
            break;
        }
        benchmark::DoNotOptimize(stage.value().caro.data());
    }
}

}  // namespace

BENCHMARK(BM_ReadAndBuildLargeStage)->Unit(benchmark::kMicrosecond);
