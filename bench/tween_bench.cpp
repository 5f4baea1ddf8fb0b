// Cost of one frame of tweens: the game runs a few dozen at once, the icon grid and panels can
// reach hundreds; 1000 is the figure to stay well under a quarter of a millisecond at.
#include <benchmark/benchmark.h>

#include "engine/runtime/engine.hpp"

namespace {

void BM_UpdateRunningMoveTweens(benchmark::State& state) {
    ck::Engine engine;
    engine.log().setEcho(false);
    ck::World& world = engine.world();
    ck::TweenManager& tweens = engine.tweens();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const ck::ObjectId id = world.create("piece");
        // Endless, so every measured frame updates the full set rather than a shrinking one.
        tweens.move(id, {static_cast<float>(i), 640, 0}, 0.5f + static_cast<float>(i % 7) * 0.1f)
            .loops(ck::kInfiniteLoops, ck::LoopType::Yoyo);
    }
    engine.frame(ck::kFixedFrameTime);  // wakes the objects and starts the tweens
    for (auto _ : state) {
        tweens.update(ck::kFixedFrameTime);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(BM_UpdateRunningMoveTweens)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Start-to-finish churn: tweens made and completed every frame, as chains of steps do.
void BM_StartAndCompleteShortTweens(benchmark::State& state) {
    ck::Engine engine;
    ck::World& world = engine.world();
    ck::TweenManager& tweens = engine.tweens();
    const ck::ObjectId id = world.create("piece");
    int completed = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            tweens.moveX(id, static_cast<float>(i), 0).onComplete([&] { ++completed; });
        tweens.update(ck::kFixedFrameTime);
    }
    benchmark::DoNotOptimize(completed);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_StartAndCompleteShortTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
