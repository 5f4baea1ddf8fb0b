// The title scene with its 1000 stage icons: the cost of building it (the scene's build steps,
// then the first frame, in which the controller makes the icons), and of one frame on the stage
// grid with the newest stage bouncing while the grid scrolls: dragged by a finger, coasting after
// a fling, and gliding after mouse-wheel notches. Update only (no drawing); `p99_us` and `max_us`
// are the 99th percentile and the slowest frame seen, to show spikes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/progress/game_data.hpp"
#include "game/title/play_game.hpp"
#include "scenes/scenes.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;
using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// A run sitting on the boot screen with the persistent services, progress part way through.
std::unique_ptr<ck::Engine> bootedRun() {
    auto engine = std::make_unique<ck::Engine>();
    engine->log().setEcho(false);
    engine->textAssets() = ck::TextAssets(CK_SOURCE_DIR "/assets");
    ck::scenes::registerScenes(*engine);
    engine->scenes().loadNow(ck::scenes::kBoot);
    engine->frame(kFrame);
    ck::GameData& data = *ck::liveInstance(ck::GameData::Instance);
    data.set(data.lockStage, 420);  // a mid-grid newest stage: 420 completed icons with stars
    return engine;
}

void BM_TitleSceneBuild(benchmark::State& state) {
    double steps = 0, firstFrame = 0, worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = bootedRun();
        state.ResumeTiming();
        const auto begin = Clock::now();
        engine->scenes().loadNow(ck::scenes::kTitle);
        const auto built = Clock::now();
        engine->frame(kFrame);  // wake and start: the controller makes the 1000 icons
        const auto started = Clock::now();
        steps += microseconds(built - begin);
        firstFrame += microseconds(started - built);
        worst = std::max(worst, microseconds(started - begin));
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["steps_us"] = steps / n;
    state.counters["first_frame_us"] = firstFrame / n;
    state.counters["max_us"] = worst;
}
BENCHMARK(BM_TitleSceneBuild)->Unit(benchmark::kMillisecond)->Iterations(20);

enum class Scrolling : int { Drag, Fling, Wheel };

// The stage grid showing, the newest stage bouncing, the grid kept scrolling the given way.
void BM_TitleGridFrame(benchmark::State& state) {
    const auto how = static_cast<Scrolling>(state.range(0));
    auto engine = bootedRun();
    engine->scenes().loadNow(ck::scenes::kTitle);
    engine->frame(kFrame);
    ck::PlayGame& title = *ck::liveInstance(ck::PlayGame::Instance);
    title.StartGame();
    engine->frame(kFrame);
    ck::ScrollView& view =
        *engine->world().at(engine->world().at(title.stageTrans).parent()).getComponent<ck::ScrollView>();

    float y = 900;
    float step = -14;
    int frame = 0;
    if (how == Scrolling::Drag) engine->pushInput(ck::PointerEvent{ck::PointerPhase::Down, {360, y}, 1});
    std::vector<double> times;
    for (auto _ : state) {
        ++frame;
        switch (how) {
            case Scrolling::Drag:
                // Up and down within the view so the drag never ends.
                if (y < 300 || y > 1200) step = -step;
                y += step;
                engine->pushInput(ck::PointerEvent{ck::PointerPhase::Move, {360, y}, 1});
                break;
            case Scrolling::Fling:
                if (!view.isMoving()) {
                    // A fast flick, one way then the other, so the grid is always coasting.
                    const float dir = (frame / 200) % 2 == 0 ? -1.0f : 1.0f;
                    engine->pushInput(ck::PointerEvent{ck::PointerPhase::Down, {360, 700}, 2});
                    for (int i = 1; i <= 4; ++i)
                        engine->pushInput(
                            ck::PointerEvent{ck::PointerPhase::Move, {360, 700 + dir * 60.0f * i}, 2});
                    engine->pushInput(ck::PointerEvent{ck::PointerPhase::Up, {360, 700 + dir * 240.0f}, 2});
                }
                break;
            case Scrolling::Wheel:
                if (frame % 6 == 0)
                    engine->pushInput(ck::WheelEvent{{360, 700}, (frame / 600) % 2 == 0 ? -2.0f : 2.0f});
                break;
        }
        const auto begin = Clock::now();
        engine->frame(kFrame);
        times.push_back(microseconds(Clock::now() - begin));
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["p99_us"] = times[times.size() * 99 / 100];
        state.counters["max_us"] = times.back();
    }
    state.counters["tweens"] = static_cast<double>(engine->tweens().activeCount());
    state.counters["objects"] = static_cast<double>(engine->world().objectCount());
}
BENCHMARK(BM_TitleGridFrame)
    ->ArgName("scroll")
    ->Arg(static_cast<int>(Scrolling::Drag))
    ->Arg(static_cast<int>(Scrolling::Fling))
    ->Arg(static_cast<int>(Scrolling::Wheel))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
