// The game's scenes by build index: the scene data registers each under its index and the game
// loads them by it, so the numbers live here only.
#pragma once

namespace ck::scenes {

inline constexpr int kBoot = 0;
inline constexpr int kTitle = 1;
inline constexpr int kLevel = 2;

}  // namespace ck::scenes
