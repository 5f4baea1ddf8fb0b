// A pack's progress of its own: usePackProgress points the saved-data service's stage keys at names
// of the pack's, so the main stages' progress is never read or written while the pack plays; gold,
// items and switches stay shared.
#pragma once

#include "game/level/level_pack.hpp"

namespace ck {

class GameData;

// Points the stage keys at the pack's and sets the run's stage count to the pack's size.
void usePackProgress(GameData& data, const LevelPack& pack);

}  // namespace ck
