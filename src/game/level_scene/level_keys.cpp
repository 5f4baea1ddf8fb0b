#include "game/level_scene/level_keys.hpp"

#include <algorithm>

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "game/input/main_button.hpp"
#include "game/level_scene/copy_moves.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/level_scene/tap_walk.hpp"

namespace ck {

namespace {

bool isHold(LevelKeys::Action action) {
    return action != LevelKeys::Action::Replay;
}

}  // namespace

void LevelKeys::Update() {
    countDownNotice();
    const Input& input = engine().input();
    // Releases first: a key let go and another pressed in the same frame leaves the new one held.
    // A key both pressed and let go within the frame (a quick tap whose events queued up while the
    // loop slept) is the exception: it is pressed first and let go after, or it would stay held.
    const auto tapped = [&](const Binding& b) {
        return input.keyDown(b.key) && input.keyUp(b.key) && !input.keyHeld(b.key);
    };
    for (const Binding& binding : bindings) {
        if (input.keyUp(binding.key) && !tapped(binding)) release(binding);
    }
    for (const Binding& binding : bindings) {
        if (input.keyDown(binding.key)) press(binding);
    }
    for (const Binding& binding : bindings) {
        if (tapped(binding)) release(binding);
    }
    if (input.keyDown(kPauseKey)) togglePause();
    if (input.keyHeld(key::kCtrl) && input.keyDown(kCopyKey)) copyMoves(engine());
    if (input.keyDown(key::kEnter)) pressFirstReachable(engine(), kEnterButtons);
    if (input.keyDown(key::kSpace) || input.keyUp(key::kSpace)) {
        if (GameControl* control = liveInstance(GameControl::Instance)) control->SetFastPlayback(input.keyDown(key::kSpace));
    }
}

void LevelKeys::togglePause() const {
    GameManager* manager = liveInstance(GameManager::Instance);
    if (manager == nullptr) return;
    // As the Back key pauses: no interstitial before the panel a player asked for by key.
    if (reachableAtCentre(engine(), engine().world().find("btPause"))) {
        manager->PauseGameAds();
    } else if (reachableButton(engine(), "btContinue")) {
        manager->Countinue();
    }
}

bool LevelKeys::reachable(Action action) const {
    const World& world = engine().world();
    const ObjectId control = controls[static_cast<std::size_t>(action)];
    const Object* object = world.get(control);
    if (object == nullptr || !object->activeInHierarchy()) return false;
    // The control, or a picture on it, is what a finger at its centre would touch.
    for (ObjectId hit = engine().ui().raycast(world.worldPosition(control)); hit;) {
        if (hit == control) return true;
        const Object* o = world.get(hit);
        hit = o != nullptr ? o->parent() : ObjectId{};
    }
    return false;
}

void LevelKeys::act(Action action) {
    // Every key takes over from a walk to a tapped cell.
    if (TapWalk* walk = liveInstance(TapWalk::Instance)) walk->interrupt();
    GameControl* board = liveInstance(GameControl::Instance);
    switch (action) {
        case Action::Up:
            if (board != nullptr) board->VerticalDownAndEnter(-1);
            break;
        case Action::Down:
            if (board != nullptr) board->VerticalDownAndEnter(1);
            break;
        case Action::Left:
            if (board != nullptr) board->HorizontalDownAndEnter(-1);
            break;
        case Action::Right:
            if (board != nullptr) board->HorizontalDownAndEnter(1);
            break;
        case Action::Undo:
            if (board != nullptr) board->UndoClick();
            break;
        case Action::Redo:
            if (board != nullptr) board->RedoClick();
            break;
        case Action::Replay:
            replay();
            break;
    }
}

void LevelKeys::replay() {
    const GameControl* board = liveInstance(GameControl::Instance);
    // A key next to the walking keys must not throw away a stage's progress by a slip of a finger;
    // a teleport or a bomb counts as progress though it is no move.
    const bool progress = board != nullptr && (board->moveNumber > 0 || !board->listUndo.empty());
    if (progress && noticeLeft_ <= 0) {
        showNotice(true);
        return;
    }
    showNotice(false);
    if (GameManager* manager = liveInstance(GameManager::Instance)) manager->RestartGame();
}

void LevelKeys::showNotice(bool shown) {
    noticeLeft_ = shown ? restartNoticeSeconds : 0;
    if (Object* notice = engine().world().get(restartNotice)) notice->setActive(shown);
}

void LevelKeys::countDownNotice() {
    if (noticeLeft_ <= 0) return;
    noticeLeft_ -= engine().time().deltaTime;
    if (noticeLeft_ <= 0 || !reachable(Action::Replay)) showNotice(false);
}

void LevelKeys::press(Binding binding) {
    const Input& input = engine().input();
    // The common redo chord: with Ctrl and Shift the undo key goes the other way.
    if (binding.action == Action::Undo && binding.key == 'z' && input.keyHeld(key::kCtrl) &&
        input.keyHeld(key::kShift))
        binding.action = Action::Redo;
    if (!reachable(binding.action)) return;
    if (isHold(binding.action)) held_.push_back(binding);
    act(binding.action);
}

void LevelKeys::release(const Binding& binding) {
    const auto it =
        std::find_if(held_.begin(), held_.end(), [&](const Binding& b) { return b.key == binding.key; });
    // A key pressed while its control was covered never held it, and its release changes nothing.
    if (it == held_.end()) return;
    held_.erase(it);
    if (GameControl* board = liveInstance(GameControl::Instance)) board->CheckEnter();
    if (!held_.empty() && reachable(held_.back().action)) act(held_.back().action);
}

}  // namespace ck
