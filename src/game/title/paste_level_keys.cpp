/*
 * Carries the shortcut from clipboard to running stage: the text goes to the PackSession, its
 * refusal or its notes are both logged and shown to the player, and a successful paste enters the
 * stage through PlayGame.
 */
#include "game/title/paste_level_keys.hpp"

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "game/progress/pack_session.hpp"
#include "game/platform/player_notice.hpp"
#include "game/title/play_game.hpp"

namespace ck {

void PasteLevelKeys::Update() {
    const Input& input = engine().input();
    if (input.keyHeld(key::kCtrl) && input.keyDown('v')) pasteLevel();
}

void PasteLevelKeys::pasteLevel() {
    // A stage already on its way in would be swapped for another under the player's eyes.
    if (engine().scenes().loading()) return;
    auto say = [this](const std::string& message) {
        engine().log().info(message);
        showPlayerNotice(object().world(), message);
    };
    PackSession* packs = services().find<PackSession>();
    if (packs == nullptr) {
        say("Nothing pasted: this game cannot open levels");
        return;
    }
    auto pasted = packs->paste(engine(), engine().clipboard().text());
    if (!pasted.ok()) {
        say(pasted.error());
        return;
    }
    std::string notes;
    // Joins with ". " only between notes, so "a" and "b" become "a. b" with no leading separator.
    for (const std::string& note : pasted.value()) notes += (notes.empty() ? "" : ". ") + note;
    if (!notes.empty()) say(notes);
    // Index 0 is the pack's first stage; without a live title controller no stage is started here.
    if (PlayGame* title = liveInstance(PlayGame::Instance)) title->SelectStage(0);
}

}  // namespace ck
