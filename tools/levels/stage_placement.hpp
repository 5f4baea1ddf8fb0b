// Places the stages of every part of the plan so that the median difficulty of each block of 50
// stages is no lower than the block before.
//
// Within a part the picks are sorted, so its own blocks never fall: a median can only fall where one
// part meets the next. The parts are placed from the last to the first, each capped below the start
// of the part after it: when its picks at the target curve would end above that start, the targets
// are clamped to a ceiling a little under it, lowered step by step until the boundary holds. Capping
// lowers a part and so the ceiling of the one before, which pushes the squeeze to the early parts,
// whose pools are large and easy. (Placed forwards, a part that could not climb above the one before
// had to be lifted, which raised its own end too, and the next part had to climb higher still, until
// a part whose pool could not follow.)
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
// candidates calls `grow`, so `parts` may change; `report` hears the two medians at every boundary.
[[nodiscard]] Result<std::vector<const Candidate*>> placeParts(
    std::vector<PartPool>& parts, const std::vector<double>& targets, const GrowPool& grow,
    const std::function<void(const std::string&)>& report);

// Whether every pair of neighbouring blocks of 50 with a stage in [from, to) keeps its median from
// falling, each block's median taken over the stages placed so far (those with a value).
[[nodiscard]] bool blockMediansRise(const std::vector<std::optional<double>>& curve, std::size_t from,
                                    std::size_t to);

}  // namespace ck::levels
