// The player's best run watched again: from the end panel or the stage grid, played from the start
// through the hint's step path at its own pace, with a control that skips to the solved board.
#include <array>
#include <utility>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/platform/player_notice.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

constexpr float kReplayStartWait = 0.5f;

}  // namespace

void GameControl::WatchBest() {
    const std::optional<std::vector<PosObject>> run = bestRun();
    if (!run) {
        const std::string message = "No run of yours to watch on this stage";
        engine().log().info(message);
        showPlayerNotice(engine().world(), message);
        if (const GameManager* m = manager()) scene::setInteractable(*this, m->watchBest, false);
        return;
    }
    // As the end panel's replay: its panels close and the board starts again.
    if (GameManager* m = manager()) {
        m->RestartGame();
    } else {
        ResetInStage();
    }
    std::vector<std::array<std::int32_t, 2>> steps;
    steps.reserve(run->size());
    for (const PosObject& step : *run) steps.push_back({step.posX, step.posY});
    scene::setActive(*this, skipReplay, true);
    playbackFromStart_ = true;
    playBack(Playback::BestRun, std::move(steps), kReplayPace, kReplayStartWait);
    // No step of the player's can start meanwhile.
    isMove = true;
}

void GameControl::SkipReplay() {
    if (playbackKind_ == Playback::BestRun) finishPlayback();
}

}  // namespace ck
