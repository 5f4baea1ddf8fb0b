#include "app/console_hooks.hpp"

#include "engine/audio/null_audio_device.hpp"
#include "engine/core/component_ref.hpp"
#include "engine/sdl/renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/hint_ladder.hpp"
#include "game/level_scene/solvability_watch.hpp"
#include "game/progress/pack_session.hpp"
#include "scenes/automation_state.hpp"

namespace ck {

ConsoleHooks consoleHooks(Engine& engine, Renderer& renderer, NullAudioDevice& audio) {
    ConsoleHooks hooks;
    hooks.screenshot = [&engine, &renderer](const std::string& file) {
        return renderer.screenshot(engine.world(), file);
    };
    hooks.gameState = [&engine](nlohmann::json& state) { scenes::describeGameState(engine, state); };
    hooks.cellCentre = [](int column, int row) -> std::optional<Vec2> {
        const GameControl* control = liveInstance(GameControl::Instance);
        if (control == nullptr || !control->character.get()) return std::nullopt;
        return control->cellCentre(column, row);
    };
    // A finished stage keeps isMove set for good: that is not a step under way. But endGame is set
    // when the completing push starts, and the result is saved when that step's tween ends, so the
    // step counts as under way until the character stops: a `move` answered earlier would report a
    // stage as finished before its result exists.
    hooks.stepUnderWay = [&engine] {
        const GameControl* control = liveInstance(GameControl::Instance);
        if (control == nullptr || !control->isMove) return false;
        if (!control->endGame) return true;
        const GameSetup* keeper = control->character.get();
        return keeper != nullptr && engine.tweens().isTweening(keeper->objectId());
    };
    hooks.moveCount = []() -> std::optional<int> {
        const GameControl* control = liveInstance(GameControl::Instance);
        if (control == nullptr) return std::nullopt;
        return control->moveNumber;
    };
    hooks.drainAudio = [&audio] { return audio.drainEvents(); };
    // A pack's missing solutions are worked out on a thread too, and a hint waits for them.
    const auto packHints = [&engine]() -> const PackHints* {
        const PackSession* session = engine.world().services().find<PackSession>();
        return session != nullptr ? session->hints() : nullptr;
    };
    hooks.backgroundBusy = [packHints] {
        const SolvabilityWatch* watch = liveInstance(SolvabilityWatch::Instance);
        const HintLadder* ladder = liveInstance(HintLadder::Instance);
        const PackHints* pack = packHints();
        return (watch != nullptr && watch->busy()) || (ladder != nullptr && ladder->busy()) ||
               (pack != nullptr && !pack->finished());
    };
    hooks.waitBackground = [packHints] {
        if (const SolvabilityWatch* watch = liveInstance(SolvabilityWatch::Instance)) watch->waitIdle();
        if (const HintLadder* ladder = liveInstance(HintLadder::Instance)) ladder->waitIdle();
        if (const PackHints* pack = packHints()) pack->wait();
    };
    return hooks;
}

}  // namespace ck
