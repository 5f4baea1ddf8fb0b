// Undo and reset: taking history entries back one animated step at a time while the undo
// control is held, and putting the whole stage back on its starting layout.
#include "engine/runtime/engine.hpp"
#include "game/audio/audio_control.hpp"
#include "game/level/stage.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/puzzle/board_rules.hpp"
#include "game/puzzle/star_rule.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

constexpr float kSkillUndoWait = 0.5f;
constexpr float kRecoveryToIdle = 1.3f;

}  // namespace

void GameControl::UndoClick() {
    checkUndo = true;
    Undoo();
}

// The stage's own undo control and the held undo control take back a step the same way.
void GameControl::UndoInstage() {
    UndoClick();
}

void GameControl::Undoo() {
    if (!checkUndo || isMove || listUndo.empty()) return;
    GameSetup* keeper = character.get();
    if (keeper == nullptr) return;
    stopEffect();
    isMove = true;

    const Undo entry = listUndo.back();  // stays in the history until its step has finished
    const PosObject cell(entry.posX, entry.posY);
    const auto s = static_cast<float>(sizeCaro);
    const Vec3 target{static_cast<float>(entry.posX) * s, static_cast<float>(entry.posY) * s, 0};
    const Facing facing = entry.direction.value_or(direction);
    TweenManager& tweens = engine().tweens();
    const ComponentRef<GameControl> self(this);
    const std::uint64_t epoch = epoch_;

    // A push entry naming no box of the board (a history the steps did not write) is undone as a
    // walk, by the rules and here alike.
    const bool push = entry.style == UndoStyle::WithBoxInPoint || entry.style == UndoStyle::WithBoxOutPoint;
    const std::int32_t pulledBox =
        push && entry.indexBox >= 0 && static_cast<std::size_t>(entry.indexBox) < board_.box.size()
            ? entry.indexBox
            : -1;
    GameSetup* box = pieceAt(listBox, pulledBox);

    switch (entry.style) {
        case UndoStyle::Normal:
        case UndoStyle::WithBoxInPoint:
        case UndoStyle::WithBoxOutPoint: {
            if (box != nullptr) {
                playEffect(&AudioControl::push);
                SetAnimation("push", true);
            } else {
                SetAnimation("walk", true);
            }
            SetDiretion(facing[0], facing[1]);
            SetUndoData();
            // The box goes back onto the cell the character stands on, and is pulled there.
            undoStep(board_, cell, pulledBox);
            if (pulledBox >= 0) countPush(-1);
            if (box != nullptr) {
                setPieceCell(*box, board_.box[static_cast<std::size_t>(pulledBox)], false);
                if (const GameManager* m = manager()) {
                    scene::setSprite(
                        *this, box->objectId(),
                        entry.style == UndoStyle::WithBoxInPoint ? m->boxInPoint : m->boxOutPoint);
                }
                engine().world().setParent(box->objectId(), keeper->objectId(), true);
            }
            setPieceCell(*keeper, board_.character, false);
            const ObjectId pulled = box != nullptr ? box->objectId() : ObjectId{};
            tweens.move(keeper->objectId(), target, speedMove)
                .ease(Ease::Linear)
                .onComplete([self, pulled, epoch] {
                    GameControl* control = self.get();
                    if (control == nullptr || epoch != control->epoch_) return;
                    if (pulled) {
                        control->playEffect(&AudioControl::exhale);
                        control->carryBackToBoxes(pulled);
                        control->SetAnimation("recovery", false);
                        control->AddAnimation("idle", true, kRecoveryToIdle);
                    } else {
                        control->SetAnimation("idle", true);
                    }
                    control->undoStepEnded(epoch);
                });
            break;
        }
        case UndoStyle::Teleport:
            teleport(board_, cell);
            setPieceCell(*keeper, board_.character, true);
            scene::wait(*this, kSkillUndoWait, [self, epoch] {
                if (GameControl* control = self.get()) control->undoStepEnded(epoch);
            });
            break;
        case UndoStyle::DestroyWall: {
            // With no bombed wall to put back (a history the bomb did not write), the entry is
            // simply taken back after the same wait.
            const std::int32_t wall = restoreWall(board_, cell);
            if (GameSetup* piece = pieceAt(listWall, wall))
                setPieceCell(*piece, board_.wall[static_cast<std::size_t>(wall)], true);
            scene::wait(*this, kSkillUndoWait, [self, epoch] {
                if (GameControl* control = self.get()) control->undoStepEnded(epoch);
            });
            break;
        }
    }
}

void GameControl::undoStepEnded(std::uint64_t epoch) {
    // A reset since the step began has emptied the history and freed the board: the entry this
    // step stood for is gone, and the board may already be in new hands.
    if (epoch != epoch_) return;
    isMove = false;
    if (!listUndo.empty()) {
        rememberForRedo(listUndo.back());
        listUndo.pop_back();
    }
    Undoo();
    if (!isMove) playQueuedStep();
}

void GameControl::SetUndoData() {
    --moveNumber;
    GameManager* m = manager();
    if (m != nullptr) scene::setNumber(*this, m->moves, moveNumber);
    const Stage* record = stage();
    const std::int64_t target = record != nullptr ? record->maxTarget : 0;
    // The star that comes back is the one the rating regains: star[2] for the third, star[1] for the second.
    if (const std::int32_t stars = starsFor(moveNumber, target); stars > numberStar) {
        numberStar = stars;
        if (m != nullptr) SetUndoScaleStar(m->star[static_cast<std::size_t>(stars - 1)]);
    }
}

void GameControl::ResetInStage() {
    ++epoch_;
    releaseCarriedBox();
    endGame = false;
    playbackKind_ = Playback::None;
    scene::setActive(*this, panelHint, false);
    scene::setActive(*this, skipReplay, false);
    scene::setActive(*this, playbackSpeedBar, false);
    isMove = false;
    // Killed rather than paused: a step, undo step or hint step under way stops where it is and
    // never completes, and no paused tween is left behind on the character for good.
    if (const GameSetup* keeper = character.get()) engine().tweens().kill(keeper->objectId());
    SetAnimation("idle", true);
    stopEffect();
    moveNumber = 0;
    pushNumber = 0;
    listUndo.clear();
    listRedo.clear();
    queuedStep_.reset();
    numberStar = 3;

    board_ = start_;
    GameManager* m = manager();
    if (m != nullptr) {
        if (GameSetup* keeper = character.get()) m->ResetPositionInStage(*keeper, board_.character);
        m->ResetPositionInStage(listBox, board_.box);
        m->ResetPositionInStage(listWall, board_.wall);
    }
    for (const Piece& box : listBox) {
        if (const GameSetup* b = box.get()) showBoxPicture(*b);
    }
    if (m != nullptr) {
        scene::setNumber(*this, m->moves, moveNumber);
        scene::setNumber(*this, m->pushes, pushNumber);
        for (const std::size_t i : {std::size_t{1}, std::size_t{2}}) {
            // A take-away animation still running would otherwise shrink the star again.
            engine().tweens().kill(m->star[i]);
            scene::setLocalScale(*this, m->star[i], {1, 1, 1});
        }
    }
}

}  // namespace ck
