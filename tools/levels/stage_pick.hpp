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

// Sets the candidate's key, wall patterns and straight-line mark from its stage's rows and solution.
void markCandidate(Candidate& candidate);

// The candidates of one part and where its stages go in the set.
struct PartPool {
    std::vector<Candidate> pool;
    std::size_t first = 0;  // 0-based stage number of its first stage
    std::size_t count = 0;  // stages it gives
    bool straightAllowed = false;
    double curveQuantile = 0.5;  // where in the pool's difficulties the target curve crosses its middle
};

// The blocks of stages whose median difficulty may not fall from one to the next.
inline constexpr std::size_t kMedianBlock = 50;

// Stages per hundred that show each wall pattern.
using PatternCounts = std::map<std::uint16_t, std::size_t>;

// One target per stage of the set, always rising a little: through each part's curve quantile of difficulty
// at its middle, from the easiest tenth of the first part's pool to the hardest tenth of the last's. Parts
// without candidates are left out of the curve.
[[nodiscard]] std::vector<double> targetCurve(const std::vector<PartPool>& parts, std::size_t total);

// Stages `from` to `to` (0-based, `to` not included) of the set.
struct StageRange {
    std::size_t from = 0;
    std::size_t to = 0;
};

// Stages `stages` of `part`, in rising difficulty, each the candidate nearest its target less `shift`
// that is not `taken` (by index in the pool), is no straight line where that is not allowed and shows
// no wall pattern a sixth time in its hundred. Shorter than the range when too few fit.
[[nodiscard]] std::vector<const Candidate*> pickStages(const PartPool& part, StageRange stages,
                                                       const std::vector<double>& targets, double shift,
                                                       const std::vector<PatternCounts>& before,
                                                       const std::vector<std::uint8_t>& taken);

}  // namespace ck::levels
