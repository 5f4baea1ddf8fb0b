// What the desktop platform does for the game: opening a page in the system browser.
#pragma once

#include "engine/runtime/engine.hpp"

namespace ck {

[[nodiscard]] PlatformHooks desktopPlatformHooks(Engine& engine);

}  // namespace ck
