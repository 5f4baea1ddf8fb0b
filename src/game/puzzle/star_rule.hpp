// A stage's rating by its move count: three stars up to the stage's move target, two up to
// kTwoStarMargin moves over it, one beyond. Steps count one move each and undo steps take one back,
// so the rating changes exactly when the count crosses those two marks, either way.
#pragma once

#include <cstdint>

namespace ck {

inline constexpr std::int64_t kTwoStarMargin = 30;

[[nodiscard]] constexpr std::int32_t starsFor(std::int64_t moves, std::int64_t target) noexcept {
    if (moves <= target) return 3;
    return moves <= target + kTwoStarMargin ? 2 : 1;
}

}  // namespace ck
