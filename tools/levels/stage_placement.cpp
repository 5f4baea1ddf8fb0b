#include "levels/stage_placement.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace ck::levels {

namespace {

constexpr std::size_t kMedianBlock = 50;
// How far under the start of the next part a part's targets are clamped, tried in turn.
constexpr std::array<double, 15> kCeilingSteps{0, 0.5, 1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96};

// The median of the placed stages of the block holding stage `block * kMedianBlock`.
std::optional<double> blockMedian(const std::vector<std::optional<double>>& curve, std::size_t block) {
    std::vector<double> values;
    for (std::size_t i = block * kMedianBlock; i < std::min(curve.size(), (block + 1) * kMedianBlock); ++i) {
        if (curve[i]) values.push_back(*curve[i]);
    }
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string figure(std::optional<double> value) {
    if (!value) return "none";
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", *value);
    return text.data();
}

}  // namespace

bool blockMediansRise(const std::vector<std::optional<double>>& curve, std::size_t from, std::size_t to) {
    if (from >= to) return true;
    const std::size_t first = from / kMedianBlock;
    const std::size_t last = (to - 1) / kMedianBlock;
    for (std::size_t b = first == 0 ? 0 : first - 1; b < last + 1; ++b) {
        const std::optional<double> low = blockMedian(curve, b);
        const std::optional<double> high = blockMedian(curve, b + 1);
        if (low && high && *high < *low) return false;
    }
    return true;
}

Result<std::vector<const Candidate*>> placeParts(std::vector<PartPool>& parts,
                                                 const std::vector<double>& targets, const GrowPool& grow,
                                                 const std::function<void(const std::string&)>& report) {
    std::vector<std::optional<double>> curve(targets.size());
    std::vector<PatternCounts> patternCounts;  // of the stages placed so far, per hundred
    std::vector<std::vector<const Candidate*>> picks(parts.size());
    for (std::size_t s = parts.size(); s-- > 0;) {
        const std::size_t first = parts[s].first;
        const std::size_t end = first + parts[s].count;
        if (parts[s].count == 0) continue;
        if (end > targets.size()) return Error{"part " + std::to_string(s + 1) + " ends past the set"};
        // The start of what follows: the block after the one that holds the part's last stage.
        const std::optional<double> next = blockMedian(curve, (end - 1) / kMedianBlock + 1);
        std::vector<double> ceilings{std::numeric_limits<double>::infinity()};
        if (next) {
            for (const double step : kCeilingSteps) ceilings.push_back(*next - step);
        }
        std::optional<double> ceilingUsed;
        for (bool placed = false; !placed;) {
            for (const double ceiling : ceilings) {
                std::vector<const Candidate*> tried = pickPart(parts[s], targets, ceiling, patternCounts);
                if (tried.size() != parts[s].count) continue;
                std::vector<std::optional<double>> withPart = curve;
                for (std::size_t j = 0; j < tried.size(); ++j)
                    withPart[first + j] = tried[j]->stage.difficulty;
                if (!blockMediansRise(withPart, first, end)) continue;
                curve = std::move(withPart);
                picks[s] = std::move(tried);
                if (ceiling < std::numeric_limits<double>::infinity()) ceilingUsed = ceiling;
                placed = true;
                break;
            }
            if (!placed && !grow(s)) {
                if (parts[s].pool.size() < parts[s].count) {
                    return Error{"part " + std::to_string(s + 1) + " gave only " +
                                 std::to_string(parts[s].pool.size()) + " usable stages of " +
                                 std::to_string(parts[s].count) + " wanted"};
                }
                return Error{"part " + std::to_string(s + 1) +
                             " has too few stages to keep the curve rising"};
            }
        }
        for (std::size_t j = 0; j < picks[s].size(); ++j) {
            const std::size_t hundred = (first + j) / 100;
            if (patternCounts.size() <= hundred) patternCounts.resize(hundred + 1);
            for (const std::uint16_t p : picks[s][j]->patterns) ++patternCounts[hundred][p];
        }
        const std::size_t lastBlock = (end - 1) / kMedianBlock;
        report("part " + std::to_string(s + 1) + " (stages " + std::to_string(first + 1) + "-" +
               std::to_string(end) + "): ceiling " + figure(ceilingUsed) + ", median of stages " +
               std::to_string(lastBlock * kMedianBlock + 1) + "-" +
               std::to_string((lastBlock + 1) * kMedianBlock) + " " + figure(blockMedian(curve, lastBlock)) +
               ", of the next 50 " + figure(next));
    }
    std::vector<const Candidate*> all;
    for (const std::vector<const Candidate*>& part : picks) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace ck::levels
