// The facing pair (z, w) the character's visual takes for a one-cell step, shared by the player's
// steps and the hint playback so both turn the character the same way.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/level/pos_object.hpp"

namespace ck {

// Quaternion (0, 0, z, w) as stored, never normalised: rest faces row - 1, half turn faces row + 1,
// a quarter turn either way faces the columns.
[[nodiscard]] constexpr std::array<float, 2> facingOfStep(std::int32_t moveH, std::int32_t moveV) noexcept {
    if (moveH != 0) return moveH == 1 ? std::array<float, 2>{0.7f, 0.7f} : std::array<float, 2>{-0.7f, 0.7f};
    return moveV == 1 ? std::array<float, 2>{1.0f, 0.0f} : std::array<float, 2>{0.0f, 1.0f};
}

// The one-cell step (column offset, row offset) whose facing that is; nullopt for any other pair.
[[nodiscard]] constexpr std::optional<PosObject> stepOfFacing(const std::array<float, 2>& facing) noexcept {
    constexpr std::array<PosObject, 4> kSteps{PosObject(1, 0), PosObject(-1, 0), PosObject(0, 1), PosObject(0, -1)};
    for (const PosObject step : kSteps) {
        if (facingOfStep(step.posX, step.posY) == facing) return step;
    }
    return std::nullopt;
}

}  // namespace ck
