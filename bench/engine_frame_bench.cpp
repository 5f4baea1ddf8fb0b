// Cost of one engine frame (input, Start/Update, scheduler, tweens, animation, destroys, prefs
// commit; no drawing) in a scene the size of the stage grid: a scroll view over a grid of 1000
// icons, each a root with a Button child (2000 icon objects), every Button child bouncing on an
// endless scale tween. The second benchmark adds a finger dragging the grid, so every frame
// also routes a pointer move (a raycast over the whole tree).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/runtime/engine.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_view.hpp"

namespace {

constexpr int kIcons = 1000;
constexpr float kFrame = 1.0f / 60;

std::unique_ptr<ck::Engine> buildStageGrid() {
    auto engine = std::make_unique<ck::Engine>();
    ck::World& world = engine->world();

    const ck::ObjectId view = world.create("view");
    world.at(view).transform.localPosition = {360, 700, 0};
    world.at(view).size = {720, 1000};
    world.at(view).addComponent<ck::Image>();
    world.at(view).addComponent<ck::ScrollView>();

    const ck::ObjectId content = world.create("stageTrans", view);
    world.at(content).size = {720, 0};
    auto& grid = world.at(content).addComponent<ck::GridLayout>();
    grid.cellSize = {130, 150};
    grid.spacing = {8, 8};
    grid.columns = 5;
    grid.padding = {17, 17, 20, 20};
    grid.fitHeight = true;

    for (int i = 0; i < kIcons; ++i) {
        const ck::ObjectId icon = world.create("stage" + std::to_string(i), content);
        const ck::ObjectId box = world.create("box", icon);
        ck::Object& object = world.at(box);
        object.size = {120, 120};
        object.addComponent<ck::Image>().sprite = "box";
        auto& button = object.addComponent<ck::Button>();
        button.addListener([] {});
        button.setInteractable(i < 10);
    }
    engine->frame(kFrame);  // wake, start, lay out

    for (ck::ObjectId icon : world.at(content).children()) {
        const ck::ObjectId box = world.at(icon).children().front();
        engine->tweens().scale(box, {1.1f, 0.8f, 1}, 0.25f).loops(ck::kInfiniteLoops, ck::LoopType::Yoyo);
    }
    engine->frame(kFrame);  // the tweens start
    return engine;
}

void BM_EngineFrame(benchmark::State& state) {
    const auto engine = buildStageGrid();
    for (auto _ : state) engine->frame(kFrame);
    state.counters["objects"] = static_cast<double>(engine->world().objectCount());
    state.counters["tweens"] = static_cast<double>(engine->tweens().activeCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameWhileDragging(benchmark::State& state) {
    const auto engine = buildStageGrid();
    float y = 900;
    float step = -6;
    engine->pushInput(ck::PointerEvent{ck::PointerPhase::Down, {360, y}, 1});
    for (auto _ : state) {
        // Up and down within the viewport so the drag never ends.
        if (y < 400 || y > 1100) step = -step;
        y += step;
        engine->pushInput(ck::PointerEvent{ck::PointerPhase::Move, {360, y}, 1});
        engine->frame(kFrame);
    }
    state.counters["tweens"] = static_cast<double>(engine->tweens().activeCount());
}
BENCHMARK(BM_EngineFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
