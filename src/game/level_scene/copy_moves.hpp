// Ctrl+C in a stage: the moves made so far go to the clipboard as letters of the common notation
// (move_letters.hpp), and on the end panel the moves that solved the stage, so a player can keep or
// share a solution.
#pragma once

#include <string>

namespace ck {

class Engine;
class GameControl;
struct Stage;

// The history's steps in order; teleports and bombs, which no letter stands for, are left out.
[[nodiscard]] std::string historyLetters(const GameControl& board);

// historyLetters, except that a finished stage with no step in its history was solved by a
// playback: its letters are those of the best run watched, or those
// of the stored solution played from the start.
[[nodiscard]] std::string movesToCopy(const GameControl& board, const Stage& stage);

// Copies movesToCopy of the running stage and tells the player; nothing without a stage.
void copyMoves(Engine& engine);

}  // namespace ck
