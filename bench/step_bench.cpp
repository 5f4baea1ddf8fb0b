// Cost of one step on a board of about 400 pieces (an 18 x 18 room): the rules' tests on the
// board value, the pieces following it, the undo entry, the push of a box where there is one, the
// tween, the move count, and the end of the step with its continuation test. Target: 20 µs.
#include <benchmark/benchmark.h>

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "game/level_scene/game_control.hpp"
#include "level_stage_support.hpp"

namespace {

// Runs one step in direction h and finishes it at once, as its tween's last frame would.
void stepAndFinish(ck::Engine& engine, ck::GameControl& control, std::int32_t h) {
    control.HorizontalDownAndEnter(h);
    control.CheckEnter();  // released: the continuation tests and stops
    engine.tweens().kill(control.character->objectId(), true);
    engine.tweens().update(0);  // sweeps the finished tween, as the frame's tween update would
}

void BM_WalkStep(benchmark::State& state) {
    ck::bench::LevelStage stage(ck::bench::roomLevel(18, 18, 4));
    ck::GameControl& control = *ck::GameControl::Instance;
    std::int32_t direction = 1;
    for (auto _ : state) {
        stepAndFinish(stage.engine, control, direction);
        direction = -direction;
        if (control.listUndo.size() > (1u << 16)) control.listUndo.clear();
    }
    state.counters["pieces"] = static_cast<double>(control.listCaro.size() + control.listWall.size() +
                                                   control.listBox.size() + control.listPoint.size() + 1);
    if (control.isMove) state.SkipWithError("a step did not finish");
}
BENCHMARK(BM_WalkStep)->Unit(benchmark::kMicrosecond);

// A loop of ten steps that pushes the box right, walks round it and pushes it back: every
// iteration is one step, a fifth of them pushes.
void BM_PushLoopStep(benchmark::State& state) {
    ck::bench::LevelStage stage(ck::bench::roomLevel(18, 18, 1));
    ck::GameControl& control = *ck::GameControl::Instance;
    ck::Engine& engine = stage.engine;
    auto step = [&](char letter) {
        switch (letter) {
            case 'u':
                control.VerticalDownAndEnter(-1);
                break;
            case 'd':
                control.VerticalDownAndEnter(1);
                break;
            case 'l':
                control.HorizontalDownAndEnter(-1);
                break;
            default:
                control.HorizontalDownAndEnter(1);
                break;
        }
        control.CheckEnter();
        engine.tweens().kill(control.character->objectId(), true);
        engine.tweens().update(0);
    };
    step('d');
    step('d');  // beside the box
    const std::string loop = "rurrdlulld";
    std::size_t at = 0;
    const std::size_t before = control.listUndo.size();
    for (auto _ : state) {
        step(loop[at]);
        at = (at + 1) % loop.size();
        if (control.listUndo.size() > (1u << 16)) control.listUndo.clear();
    }
    if (control.listUndo.size() == before || control.isMove) state.SkipWithError("the loop did not run");
}
BENCHMARK(BM_PushLoopStep)->Unit(benchmark::kMicrosecond);

}  // namespace
