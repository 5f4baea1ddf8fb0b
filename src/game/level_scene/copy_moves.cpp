/*
 * Turns the moves of the running stage into letters and puts them on the clipboard. movesToCopy
 * prefers the undo history and falls back to a replayed run only on a finished stage; copyMoves
 * then logs the outcome and shows the same message to the player.
 */
#include "game/level_scene/copy_moves.hpp"

#include <optional>
#include <vector>

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "game/platform/player_notice.hpp"
#include "game/progress/game_data.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/puzzle/move_letters.hpp"
#include "game/puzzle/step_facing.hpp"

namespace ck {

std::string historyLetters(const GameControl& board) {
    std::string letters;
    for (const GameControl::Undo& entry : board.listUndo) {
        // The history keeps a step's facing, not its offset; the facings of the four steps differ.
        if (!entry.direction) continue;
        const std::optional<PosObject> step = stepOfFacing(*entry.direction);
        // Any style other than Normal counts as a push and asks for a capital letter.
        if (step) letters.push_back(moveLetter(*step, entry.style != UndoStyle::Normal));
    }
    return letters;
}

std::string movesToCopy(const GameControl& board, const Stage& stage) {
    std::string letters = historyLetters(board);
    // A non-empty history wins even on a finished stage. With an empty one, an unfinished stage or
    // one without a character returns the empty string, which copyMoves reports as no move made.
    if (!letters.empty() || !board.endGame || !stage.character) return letters;
    // A replay solved it: the run watched is what the panel shows.
    if (board.playback() == GameControl::Playback::BestRun) {
        if (const std::optional<std::vector<PosObject>> run = board.bestRun()) return replayLetters(cellsOf(stage), *run);
    }
    // Also reached when a best-run playback has no run to give.
    return replayLetters(cellsOf(stage), stage.posHint);
}

void copyMoves(Engine& engine) {
    const GameControl* board = liveInstance(GameControl::Instance);
    const GameData* data = liveInstance(GameData::Instance);
    if (board == nullptr || data == nullptr || !data->stageOpen) return;
    const std::string letters = movesToCopy(*board, *data->stageOpen);
    std::string message;
    if (letters.empty()) {
        message = "Nothing copied: no move made yet";
    } else if (engine.clipboard().setText(letters)) {
        // One letter stands for one move, so the string's length is the move count.
        message = std::string(board->endGame ? "Solution copied" : "Moves copied") + ": " +
                  std::to_string(letters.size()) + (letters.size() == 1 ? " move" : " moves") +
                  ", pushes in capitals";
    } else {
        message = "Nothing copied: the clipboard refused the text";
    }
    engine.log().info(message);
    showPlayerNotice(engine.world(), message);
}

}  // namespace ck
