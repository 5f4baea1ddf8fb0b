// Places the stages of every part of the plan so that the median difficulty of each block of 50
// stages is no lower than the block before.
//
// A median can only fall where one block meets the next, and most often where one part meets the
// next. The blocks are placed from the last to the first, each part's stages block by block; a block
// takes the candidates nearest its targets, held under them by as little as keeps its median at or
// below that of the block after it. Holding one block down lowers the ceiling of the one before, so
// the squeeze runs towards the early parts, whose pools are large and easy, and it stays small: a
// block ends just under its ceiling. (Placed forwards, a part that could not climb above the one
// before had to be lifted, which raised its own end too, and the next part had to climb higher still,
// until a part whose pool could not follow.) A part that cannot keep the rule draws more candidates.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.hpp"
#include "levels/stage_pick.hpp"

namespace ck::levels {

// Draws more candidates into the pool of part `part`; false when it can draw no more.
using GrowPool = std::function<bool(std::size_t part)>;

// The picks of every part with stages, in play order. A part that keeps the rule only with more
// candidates calls `grow`, so `parts` may change; `report` hears, per part, how far each of its blocks
// was held down and the medians where it meets the next part.
[[nodiscard]] Result<std::vector<const Candidate*>> placeParts(
    std::vector<PartPool>& parts, const std::vector<double>& targets, const GrowPool& grow,
    const std::function<void(const std::string&)>& report);

// Whether every pair of neighbouring blocks of 50 with a stage in [from, to) keeps its median from
// falling, each block's median taken over the stages placed so far (those with a value).
[[nodiscard]] bool blockMediansRise(const std::vector<std::optional<double>>& curve, std::size_t from,
                                    std::size_t to);

}  // namespace ck::levels
