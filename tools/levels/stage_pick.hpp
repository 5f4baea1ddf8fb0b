// Puts the candidates of every part of the plan in play order. The whole set follows one smooth,
// rising target difficulty drawn through the middle of each part's pool; each stage takes the unused
// candidate of its part nearest its target that keeps the set's rules. Parts may overlap in
// difficulty, so the curve does not restart low where the box count or the kind of room changes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "levels/generator.hpp"

namespace ck::levels {

struct Candidate {
    std::size_t index = 0;  // within its part, for a stable order
    GeneratedStage stage;
    std::string key;
    std::vector<std::uint16_t> patterns;
    bool straightLine = false;
};

// The candidates of one part and where its stages go in the set.
struct PartPool {
    std::vector<Candidate> pool;
    std::size_t first = 0;  // 0-based stage number of its first stage
    std::size_t count = 0;  // stages it gives
    bool straightAllowed = false;
};

// Stages per hundred that show each wall pattern.
using PatternCounts = std::map<std::uint16_t, std::size_t>;

// One target per stage of the set, always rising a little: through each part's median difficulty at its
// middle, from the easiest tenth of the first part's pool to the hardest tenth of the last's. Parts without
// candidates are left out of the curve.
[[nodiscard]] std::vector<double> targetCurve(const std::vector<PartPool>& parts, std::size_t total);

// The stages of `part` in rising difficulty, each the unused candidate nearest its target (held at or
// below `ceiling`) that is no straight line where that is not allowed and shows no wall pattern a sixth
// time in its hundred. Shorter than the part when too few fit.
[[nodiscard]] std::vector<const Candidate*> pickPart(const PartPool& part, const std::vector<double>& targets,
                                                     double ceiling,
                                                     const std::vector<PatternCounts>& before);

}  // namespace ck::levels
