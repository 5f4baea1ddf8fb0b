// Changing the saved gold without ever leaving the range a player can own: never below 0, and
// never wrapping past the largest 32-bit value (a save edited by hand can hold anything).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/progress/game_data.hpp"

namespace ck {

// Adds delta (any sign) to the saved gold, clamped to 0 .. INT32_MAX; returns the new amount.
inline std::int32_t addSavedGold(GameData& data, std::int64_t delta) {
    const std::int64_t sum = std::int64_t{data.get(data.gold)} + delta;
    const auto clamped =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
    data.set(data.gold, clamped);
    return clamped;
}

}  // namespace ck
