// The title scene's reward panels, built by buildTitleRewards and kept apart so each reads as
// one list of objects.
//
// buildFreeGold: the FreeGemControl object (with its sound) and its two panels, panelFreeGold
// (textFreeGold, btFreeGoldGet, btFreeGoldX3) and panelFreeGoldX3 (textFreeGoldX3,
// btFreeGoldGetX3), plus their sparkle; returns the component for the caller to wire its
// opening button to OnClick.
// buildUpgradeTemplate: the upgrade celebration panel template "upgradePanel" (copies are
// "upgradePanel(Clone)"): child 0 the backdrop, child 1 the body that jumps in, whose child 0 is
// the glow that spins; the ribbon, the flipping medal, the rock, btUpgradeGreat and
// btUpgradeClose.
#pragma once

#include "engine/core/world.hpp"

namespace ck {

class FreeGemControl;

namespace scenes {

FreeGemControl& buildFreeGold(World& world, ObjectId canvas);
[[nodiscard]] ObjectId buildUpgradeTemplate(World& world);

}  // namespace scenes
}  // namespace ck
