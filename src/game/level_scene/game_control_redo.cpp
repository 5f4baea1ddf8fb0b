// Redo: the steps undo took back, played forward again as the player's own steps until a new step
// is made. Skills are never redone: undoing one leaves nothing to redo past it.
#include "game/level_scene/game_control.hpp"
#include "game/puzzle/step_facing.hpp"

namespace ck {

void GameControl::RedoClick() {
    checkRedo = true;
    Redoo();
}

void GameControl::Redoo() {
    if (!checkRedo || isMove || endGame || listRedo.empty()) return;
    const PosObject step = listRedo.back();
    // The step goes through the player's step path with its direction set for it alone; a held
    // direction is back afterwards, so the redo step does not walk on when it ends.
    const PosObject held(moveH, moveV);
    moveH = step.posX;
    moveV = step.posY;
    isBlock = false;
    redoing_ = true;
    tryStep(false);
    redoing_ = false;
    moveH = held.posX;
    moveV = held.posY;
    // The board refusing a step it took before would be a fault of the history; nothing after it
    // could be redone either.
    if (!isMove) {
        listRedo.clear();
        return;
    }
    listRedo.pop_back();
}

void GameControl::rememberForRedo(const Undo& undone) {
    const bool step = undone.style == UndoStyle::Normal || undone.style == UndoStyle::WithBoxInPoint ||
                      undone.style == UndoStyle::WithBoxOutPoint;
    const std::optional<PosObject> offset = undone.direction ? stepOfFacing(*undone.direction) : std::nullopt;
    if (step && offset) {
        listRedo.push_back(*offset);
    } else {
        listRedo.clear();
    }
}

}  // namespace ck
