// Hint playback: the character plays a solution step by step under the input-blocking overlay,
// ending the stage as solved: the stage's stored one from the board's start, or one worked out from
// where the player stands.
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/runtime/engine.hpp"
#include "game/audio/audio_control.hpp"
#include "game/level/stage.hpp"
#include "game/level_scene/data_json.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/progress/game_data.hpp"
#include "game/puzzle/board_rules.hpp"
#include "game/puzzle/step_facing.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

constexpr float kHintStartWait = 1.0f;
constexpr float kHintStepSeconds = 0.5f;
constexpr float kBobHeight = 10.0f;
constexpr float kBobHalfCycle = 0.5f;

}  // namespace

void GameControl::AnimationHint() {
    const ObjectId indicator = hintIndicator();
    if (engine().world().get(indicator) == nullptr) return;
    TweenManager& tweens = engine().tweens();
    tweens.kill(indicator);  // one bobbing at a time, however often the hint is offered
    if (scene::calmMotion(*this)) return;
    const ComponentRef<GameControl> self(this);
    tweens.moveY(indicator, kBobHeight, kBobHalfCycle).relative().onComplete([self, indicator] {
        GameControl* control = self.get();
        if (control == nullptr) return;
        control->engine().tweens().moveY(indicator, -kBobHeight, kBobHalfCycle).relative().onComplete([self] {
            if (GameControl* again = self.get()) again->AnimationHint();
        });
    });
}

std::vector<PosObject> GameControl::storedSteps() const {
    const GameManager* m = manager();
    std::vector<PosObject> steps;
    if (m == nullptr) return steps;
    steps.reserve(m->listHint.size());
    for (const auto& step : m->listHint) steps.emplace_back(step[0], step[1]);
    return steps;
}

bool GameControl::storedSolutionSolves() const {
    const Stage* record = stage();
    const std::vector<PosObject> steps = storedSteps();
    if (record == nullptr || !record->character || steps.empty()) return false;
    BoardCells cells = ck::cellsOf(*record);
    const ReplayResult replay = replaySteps(cells, steps);
    return !replay.refused && replay.solvedAt >= 0;
}

void GameControl::takeLateSolution() {
    GameManager* m = manager();
    const DataJson* loader = liveInstance(DataJson::Instance);
    if (m == nullptr || loader == nullptr || !m->listHint.empty()) return;
    for (const PosObject& step : loader->solutionNow()) m->listHint.push_back({step.posX, step.posY});
}

void GameControl::Hint() {
    // Checked before anything changes: a stage whose file has no solution, or one that does not
    // solve it, keeps the player's attempt and the item, and never reports a solve it did not make.
    takeLateSolution();
    if (!storedSolutionSolves()) {
        const GameData* data = liveInstance(GameData::Instance);
        engine().log().warn(
            "hint: stage " +
            std::to_string(data != nullptr ? static_cast<std::int64_t>(data->numberStage) + 1 : 0) +
            " has no stored solution that solves it");
        return;
    }
    ResetInStage();
    startPlayback(manager()->listHint, true);
}

void GameControl::HintFromHere(std::vector<std::array<std::int32_t, 2>> steps) {
    if (steps.empty() || isMove || endGame) return;
    // The steps play on from where the player stands: what they undid is not coming back.
    listRedo.clear();
    startPlayback(std::move(steps), false);
}

void GameControl::startPlayback(std::vector<std::array<std::int32_t, 2>> steps, bool fromStart) {
    playEffect(&AudioControl::hint);
    if (GameData* data = liveInstance(GameData::Instance)) {
        data->set(data->numberHint, data->get(data->numberHint) - 1);
        if (const GameManager* m = manager())
            scene::setNumber(*this, m->numberHint, data->get(data->numberHint));
    }
    playbackFromStart_ = fromStart;
    playBack(Playback::Hint, std::move(steps), 1, kHintStartWait);
}

void GameControl::playBack(Playback kind, std::vector<std::array<std::int32_t, 2>> steps, float pace,
                           float delay) {
    playback_ = std::move(steps);
    playbackKind_ = kind;
    playbackNext_ = 0;
    playbackPace_ = pace;
    scene::setActive(*this, panelHint, true);
    playbackSpeed = 1;  // every playback starts at its own pace
    showPlaybackSpeed();
    // A reset during the wait (the replay of the pause panel) cancels the playback, as it does
    // once the playback runs: it must not start on a board the player has taken back.
    scene::wait(*this, delay, [self = ComponentRef<GameControl>(this), epoch = epoch_] {
        GameControl* control = self.get();
        if (control != nullptr && epoch == control->epoch_) control->ControlHint();
    });
}

void GameControl::TogglePlaybackSpeed() {
    SetFastPlayback(playbackSpeed <= 1);
}

void GameControl::SetFastPlayback(bool fast) {
    if (!scene::isActive(*this, panelHint)) return;
    playbackSpeed = fast ? kFastPlayback : 1;
    showPlaybackSpeed();
}

void GameControl::showPlaybackSpeed() const {
    scene::setActive(*this, playbackSpeedBar, true);
    if (playbackPace_ == 1) {
        scene::setText(*this, textPlaybackSpeed,
                       playbackSpeed > 1 ? "4x speed - tap for normal" : "Tap to play 4x faster");
        return;
    }
    const auto times = [](float speed) { return std::to_string(static_cast<int>(speed)) + "x"; };
    const float fast = playbackPace_ * kFastPlayback;
    scene::setText(*this, textPlaybackSpeed,
                   playbackSpeed > 1 ? times(fast) + " speed - tap for " + times(playbackPace_)
                                     : times(playbackPace_) + " speed - tap for " + times(fast));
}

void GameControl::ControlHint() {
    if (playback_.empty()) return;
    // The playback is a step under way from its first step to its last.
    isMove = true;
    Control(playback_, 0);
}

bool GameControl::playbackStep(std::int32_t dx, std::int32_t dy) {
    GameSetup* keeper = character.get();
    if (keeper == nullptr) return false;
    // The playback holds no direction: its step is set for the tests and the push, then whatever
    // the player held before is back, so that nothing after the playback (a walk to a tapped cell
    // above all) takes its last step for a held control.
    const PosObject held(moveH, moveV);
    moveH = dx;
    moveV = dy;
    direction = facingOfStep(dx, dy);
    isBlock = false;
    const bool oneCell = std::llabs(static_cast<long long>(dx)) + std::llabs(static_cast<long long>(dy)) == 1;
    const StepResult step = oneCell ? judgeStep() : StepResult{};
    const bool allowed = step.kind != StepKind::Refused;
    if (allowed) {
        ++moveNumber;  // the star marks do not apply to the playback
        if (const GameManager* m = manager()) scene::setNumber(*this, m->moves, moveNumber);
        const PosObject before = board_.character;
        const UndoStyle style = advancePieces(*keeper, step);
        // A playback from where the player stood can stop short and leave them there: its steps
        // go into the history as theirs do, so undo takes back exactly what was played. One from
        // the start goes back to the start instead and records nothing.
        if (!playbackFromStart_) listUndo.emplace_back(before.posX, before.posY, style, direction, inDexBox);
        ++playbackNext_;
    }
    moveH = held.posX;
    moveV = held.posY;
    return allowed;
}

void GameControl::Control(const std::vector<std::array<std::int32_t, 2>>& steps, std::size_t i) {
    GameSetup* keeper = character.get();
    if (keeper == nullptr || i >= steps.size()) return;
    const std::int32_t dx = steps[i][0];
    const std::int32_t dy = steps[i][1];
    stopEffect();
    if (!playbackStep(dx, dy)) {
        stopHintPlayback();
        return;
    }
    showStepLook();
    const Vec3 from = keeper->object().transform.localPosition;
    const auto s = static_cast<float>(sizeCaro);
    const Vec3 to{from.x + static_cast<float>(dx) * s, from.y + static_cast<float>(dy) * s, 0};
    engine()
        .tweens()
        .move(keeper->objectId(), to, kHintStepSeconds / (playbackSpeed * playbackPace_))
        .ease(Ease::Linear)
        .onComplete([self = ComponentRef<GameControl>(this), next = i + 1, epoch = epoch_] {
            if (GameControl* control = self.get()) control->hintStepEnded(next, epoch);
        });
}

void GameControl::hintStepEnded(std::size_t next, std::uint64_t epoch) {
    if (epoch != epoch_) return;
    releaseCarriedBox();
    if (endGame) {
        showStageSolved();
        return;  // isMove stays set: the stage is finished
    }
    if (next < playback_.size()) {
        Control(playback_, next);
        return;
    }
    stopHintPlayback();
}

void GameControl::finishPlayback() {
    GameSetup* keeper = character.get();
    // Once the last step is on its way, it ends the stage itself.
    if (playbackKind_ == Playback::None || keeper == nullptr || endGame) return;
    // The step under way, and a wait before the first, never complete: the board is put where
    // they lead at once.
    ++epoch_;
    engine().tweens().kill(keeper->objectId());
    releaseCarriedBox();
    setPieceCell(*keeper, board_.character, true);
    while (!endGame && playbackNext_ < playback_.size()) {
        const auto& step = playback_[playbackNext_];
        if (!playbackStep(step[0], step[1])) break;
        releaseCarriedBox();
        setPieceCell(*keeper, board_.character, true);
    }
    SetDiretion(direction[0], direction[1]);
    if (!endGame) {
        stopHintPlayback();
        return;
    }
    isMove = true;
    showStageSolved();
}

void GameControl::stopHintPlayback() {
    // Only reachable if the steps stopped fitting the board after they were checked. The stored
    // solution's board goes back to its start rather than showing a solve that did not happen; a
    // playback from where the player stood ends there, keeping their position.
    engine().log().warn("hint: the solution stopped short of solving the stage");
    if (playbackFromStart_) {
        ResetInStage();
        return;
    }
    scene::setActive(*this, panelHint, false);
    scene::setActive(*this, playbackSpeedBar, false);
    isMove = false;
    playbackKind_ = Playback::None;
}

}  // namespace ck
