// Cost of putting a stage on the board in the shipped level scene: reading and parsing its level
// file, creating one piece per cell (about 2700 pieces for 50 x 50 with the floor under the
// walls), handing them to the board controller, centring and fitting the board. Target for
// 50 x 50: 2 ms.
#include <benchmark/benchmark.h>

#include "engine/core/component_ref.hpp"
#include "game/level_scene/data_json.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/progress/game_data.hpp"
#include "level_stage_support.hpp"

namespace {

void clearBoard(ck::Engine& engine, ck::GameControl& control, ck::GameManager& manager) {
    ck::World& world = engine.world();
    for (auto* list :
         {&manager.character, &manager.box, &manager.wall, &manager.point, &manager.caro, &manager.caro0}) {
        for (ck::ObjectId id : *list) world.destroy(id);
        list->clear();
    }
    world.sweepDestroyed();
    for (auto* list :
         {&control.listBox, &control.listWall, &control.listPoint, &control.listInviWall, &control.listCaro})
        list->clear();
    manager.listHint.clear();
    world.at(control.centerMap).transform.localPosition = {0, 0, 0};
}

// Arguments: columns, rows. 50 x 50 is the target's size; 11 x 13 the biggest shipped kind.
void BM_ParseAndBuild(benchmark::State& state) {
    ck::bench::LevelStage stage(
        ck::bench::roomLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 4));
    ck::GameControl& control = *ck::GameControl::Instance;
    ck::GameManager& manager = *ck::GameManager::Instance;
    ck::DataJson& loader = *ck::DataJson::Instance;
    std::size_t pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearBoard(stage.engine, control, manager);
        state.ResumeTiming();
        if (!loader.LoadJson(0) || !loader.LoadDataOpen()) state.SkipWithError("the stage did not load");
        manager.Stagedddd();
        control.AddListObject();
        pieces = control.listCaro.size() + control.listWall.size() + control.listBox.size() +
                 control.listPoint.size() + 1;
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_ParseAndBuild)->Args({50, 50})->Args({11, 13})->Unit(benchmark::kMillisecond);

}  // namespace
