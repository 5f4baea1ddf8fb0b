// Moves and pushes: the direction presses, the blocking tests, the push of a box, the animated
// step and the held-direction continuation.
#include <utility>

#include "engine/runtime/engine.hpp"
#include "game/audio/audio_control.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/puzzle/board_rules.hpp"
#include "game/puzzle/step_facing.hpp"
#include "game/scene_access.hpp"

namespace ck {

void GameControl::VerticalDownAndEnter(std::int32_t i) {
    moveH = 0;
    moveV = i;
    isBlock = false;
    tryStep(true);
}

void GameControl::HorizontalDownAndEnter(std::int32_t i) {
    moveH = i;
    moveV = 0;
    isBlock = false;
    tryStep(true);
}

void GameControl::CheckEnter() {
    moveH = 0;
    moveV = 0;
    checkUndo = false;
    checkRedo = false;
}

StepResult GameControl::judgeStep() {
    const StepResult step = ck::tryStep(board_, moveH, moveV);
    if (!step.insideGrid) return step;
    if (step.blocked) isBlock = true;
    if (moveH != 0) countH = step.obstacles;
    if (moveV != 0) countV = step.obstacles;
    return step;
}

void GameControl::tryStep(bool isPress) {
    GameSetup* keeper = character.get();
    if (keeper == nullptr) return;
    // A press during a step changes the held direction and is remembered, so that a quick second
    // input is not lost once the step ends; the tests still run so isBlock and the counters read as
    // they always have.
    if (isPress && isMove) queuedStep_ = PosObject(moveH, moveV);
    const StepResult step = judgeStep();
    if (step.kind == StepKind::Refused || (isPress && isMove)) return;
    direction = facingOfStep(moveH, moveV);
    const PosObject before = board_.character;
    const UndoStyle style = advancePieces(*keeper, step);
    listUndo.emplace_back(before.posX, before.posY, style, direction, inDexBox);
    if (!redoing_) listRedo.clear();
    MoveEachCell(keeper->objectId());
}

GameControl::UndoStyle GameControl::advancePieces(GameSetup& keeper, const StepResult& step) {
    if (applyStep(board_, step, moveH, moveV)) endGame = true;
    setPieceCell(keeper, board_.character, false);
    inDexBox = step.boxIndex;
    u = step.kind == StepKind::Push ? step.style : UndoStyle::Normal;
    return CheckCollisionBox();
}

void GameControl::showStageSolved() {
    scene::setActive(*this, skipReplay, false);
    scene::setActive(*this, playbackSpeedBar, false);
    SetAnimation("recovery", false);
    playEffect(&AudioControl::exhale);
    SetUpPanelEndGame();
    if (GameManager* m = manager()) m->PopUpPanel(GameManager::EndPanel{m->panelEndGame});
}

GameControl::UndoStyle GameControl::CheckCollisionBox() {
    if (inDexBox < 0) return u;
    countPush(1);
    GameSetup* box = pieceAt(listBox, inDexBox);
    const GameSetup* keeper = character.get();
    if (box == nullptr || keeper == nullptr) return u;
    engine().world().setParent(box->objectId(), keeper->objectId(), true);
    setPieceCell(*box, board_.box[static_cast<std::size_t>(inDexBox)], false);
    showBoxPicture(*box);
    return u;
}

void GameControl::showStepLook() {
    SetDiretion(direction[0], direction[1]);
    if (u != UndoStyle::Normal) {
        SetAnimation("push", true);
        playEffect(&AudioControl::push);
    } else {
        SetAnimation("walk", true);
    }
}

void GameControl::MoveEachCell(ObjectId t) {
    stopEffect();
    showStepLook();
    isMove = true;
    if (const Object* o = engine().world().get(t)) {
        const Vec3 from = o->transform.localPosition;
        const auto s = static_cast<float>(sizeCaro);
        const Vec3 to{from.x + static_cast<float>(moveH) * s, from.y + static_cast<float>(moveV) * s, 0};
        engine()
            .tweens()
            .move(t, to, speedMove)
            .ease(Ease::Linear)
            .onComplete([self = ComponentRef<GameControl>(this), t, epoch = epoch_] {
                if (GameControl* control = self.get()) control->stepEnded(t, epoch);
            });
    }
    SetNumberMove();
}

void GameControl::stepEnded(ObjectId t, std::uint64_t epoch) {
    if (epoch != epoch_) return;
    releaseCarriedBox();
    if (endGame) {
        showStageSolved();
        return;  // isMove stays set: the stage is finished
    }
    SetAnimation("idle", true);
    if (u != UndoStyle::Normal) {
        SetAnimation("recovery", false);
        AddAnimation("idle", true, 1.3f);
        playEffect(&AudioControl::exhale);
    } else {
        SetAnimation("idle", true);
    }
    CheckPress(t);
}

void GameControl::CheckPress(ObjectId t) {
    (void)t;  // always the character piece, which tryStep animates
    isMove = false;
    isBlock = false;
    if (checkRedo && !listRedo.empty()) {
        Redoo();
        return;
    }
    if (!playQueuedStep()) tryStep(false);
}

bool GameControl::playQueuedStep() {
    const std::optional<PosObject> queued = std::exchange(queuedStep_, std::nullopt);
    if (!queued) return false;
    // Still held, the direction walks on as any held one; let go, it is a single step, after which
    // a direction held before it (if any) takes over again.
    const PosObject held(moveH, moveV);
    moveH = queued->posX;
    moveV = queued->posY;
    isBlock = false;
    tryStep(false);
    if (held != *queued) {
        moveH = held.posX;
        moveV = held.posY;
    }
    return true;
}

}  // namespace ck
