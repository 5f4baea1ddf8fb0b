// The end panel's line after a new best: by how much the player beat their old best and how far
// the run is from the stage's move target.
#pragma once

#include <cstdint>
#include <string>

namespace ck {

// oldBest 0 is the first solve. A run that is not a new best has no line ("").
[[nodiscard]] std::string bestNews(std::int32_t oldBest, std::int32_t moves, std::int64_t target);

}  // namespace ck
