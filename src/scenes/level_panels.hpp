// The level scene's pause and end-of-stage panels, in the shared pop-up layout, with every
// control wired to the level scene controller. buildLevelPanels (scenes.hpp) builds both; the two
// halves are here for a scene build that wants them in separate steps.
//
// Controls: pause panel btContinue, btReplay, btExit, btMusic, btSound; end panel btNext,
// btReplayEnd, btExitEnd. Every control plays the click sound before its action.
#pragma once

#include "engine/core/world.hpp"

namespace ck {

class GameManager;

namespace scenes {

// Sets panelPause, music and sound on manager.
void buildPausePanel(World& world, ObjectId canvas, GameManager& manager);
// Sets panelEndGame, starEndGame (at scale 0), textStage, textMove and textBestMove on manager.
void buildEndPanel(World& world, ObjectId canvas, GameManager& manager);

}  // namespace scenes
}  // namespace ck
