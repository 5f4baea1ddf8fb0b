#include "levels/stage_pick.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "levels/layout.hpp"
#include "levels/wall_patterns.hpp"

namespace ck::levels {

namespace {

constexpr double kLeastRise = 0.05;  // of the target difficulty from one stage to the next

double quantile(const std::vector<double>& sorted, double q) {
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto low = static_cast<std::size_t>(std::floor(at));
    const std::size_t high = std::min(low + 1, sorted.size() - 1);
    return sorted[low] + (sorted[high] - sorted[low]) * (at - static_cast<double>(low));
}

}  // namespace

void markCandidate(Candidate& candidate) {
    candidate.key = canonicalKey(candidate.stage.rows);
    candidate.patterns = wallPatterns(candidate.stage.rows);
    candidate.straightLine = isStraightLine(candidate.stage.solution);
}

std::vector<double> targetCurve(const std::vector<PartPool>& parts, std::size_t total) {
    std::vector<std::pair<double, double>> points;  // (stage, difficulty)
    std::vector<const PartPool*> used;
    for (const PartPool& part : parts) {
        if (!part.pool.empty() && part.count > 0) used.push_back(&part);
    }
    for (std::size_t k = 0; k < used.size(); ++k) {
        std::vector<double> values;
        for (const Candidate& c : used[k]->pool) values.push_back(c.stage.difficulty);
        std::sort(values.begin(), values.end());
        const auto first = static_cast<double>(used[k]->first);
        const double last = first + static_cast<double>(used[k]->count - 1);
        if (k == 0) points.emplace_back(first, quantile(values, 0.1));
        points.emplace_back((first + last) / 2, quantile(values, used[k]->curveQuantile));
        if (k + 1 == used.size()) points.emplace_back(last, quantile(values, 0.9));
    }
    std::vector<double> targets(total, 0);
    if (points.empty()) return targets;
    std::size_t segment = 0;
    for (std::size_t i = 0; i < total; ++i) {
        const auto x = static_cast<double>(i);
        while (segment + 1 < points.size() && points[segment + 1].first <= x) ++segment;
        if (segment + 1 == points.size() || x <= points[segment].first) {
            targets[i] = points[segment].second;
            continue;
        }
        const auto [x0, y0] = points[segment];
        const auto [x1, y1] = points[segment + 1];
        targets[i] = y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    }
    // A part whose pool is easier than the one before may not pull the curve down, nor hold it level:
    // on a level stretch the sorted stages of two parts meet at the same difficulty, and the first
    // block of the later part falls below the last of the earlier one about half the time.
    for (std::size_t i = 1; i < total; ++i) targets[i] = std::max(targets[i], targets[i - 1] + kLeastRise);
    return targets;
}

namespace {

// Each stage in turn takes the nearest candidate that `allowed` lets through and keeps the rules.
std::vector<const Candidate*> pickNearest(const PartPool& part, StageRange stages,
                                          const std::vector<double>& targets, double shift,
                                          const std::vector<PatternCounts>& before,
                                          std::vector<std::uint8_t> allowed) {
    std::vector<const Candidate*> picked;
    std::vector<PatternCounts> counts = before;
    for (std::size_t j = stages.from; j < stages.to; ++j) {
        const double target = targets[j] - shift;
        const std::size_t hundred = j / 100;
        if (counts.size() <= hundred) counts.resize(hundred + 1);
        const auto fits = [&](const Candidate& c) {
            if (c.straightLine && !part.straightAllowed) return false;
            return std::all_of(c.patterns.begin(), c.patterns.end(), [&](std::uint16_t p) {
                const auto it = counts[hundred].find(p);
                return it == counts[hundred].end() || it->second < kMaxPatternRepeats;
            });
        };
        std::size_t chosen = part.pool.size();
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t u = 0; u < part.pool.size(); ++u) {
            const double miss = std::abs(part.pool[u].stage.difficulty - target);
            if (miss < nearest && allowed[u] && fits(part.pool[u])) {
                nearest = miss;
                chosen = u;
            }
        }
        if (chosen == part.pool.size()) break;
        allowed[chosen] = 0;
        for (const std::uint16_t p : part.pool[chosen].patterns) ++counts[hundred][p];
        picked.push_back(&part.pool[chosen]);
    }
    return picked;
}

// As many of the `open` candidates as will go together into the hundred of stage `first` without a wall
// pattern past its limit: each time the one whose patterns are least in demand for the room left.
// Nearest-first picking spends a common pattern's room on whichever candidates come first, and on dense
// late boards, where most candidates share a few patterns, it runs short of a pool twice the part.
std::vector<std::uint8_t> fittingSubset(const PartPool& part, std::size_t first,
                                        std::vector<std::uint8_t> open,
                                        const std::vector<PatternCounts>& before) {
    const std::size_t hundred = first / 100;
    const auto shown = [&](std::uint16_t p) {
        if (hundred >= before.size()) return 0.0;
        const auto it = before[hundred].find(p);
        return it == before[hundred].end() ? 0.0 : static_cast<double>(it->second);
    };
    std::map<std::uint16_t, double> room;
    std::map<std::uint16_t, double> demand;
    for (std::size_t u = 0; u < part.pool.size(); ++u) {
        const Candidate& c = part.pool[u];
        if (c.straightLine && !part.straightAllowed) open[u] = 0;
        if (!open[u]) continue;
        for (const std::uint16_t p : c.patterns) {
            ++demand[p];
            if (!room.count(p)) room[p] = static_cast<double>(kMaxPatternRepeats) - shown(p);
        }
    }
    std::vector<std::uint8_t> chosen(part.pool.size(), 0);
    for (;;) {
        std::size_t best = part.pool.size();
        double lowest = std::numeric_limits<double>::infinity();
        for (std::size_t u = 0; u < part.pool.size(); ++u) {
            if (!open[u]) continue;
            const std::vector<std::uint16_t>& patterns = part.pool[u].patterns;
            if (std::any_of(patterns.begin(), patterns.end(),
                            [&](std::uint16_t p) { return room[p] <= 0; })) {
                open[u] = 0;
                for (const std::uint16_t p : patterns) --demand[p];
                continue;
            }
            double cost = 0;
            for (const std::uint16_t p : patterns) cost += demand[p] / room[p];
            if (cost < lowest) {
                lowest = cost;
                best = u;
            }
        }
        if (best == part.pool.size()) return chosen;
        chosen[best] = 1;
        open[best] = 0;
        for (const std::uint16_t p : part.pool[best].patterns) {
            --room[p];
            --demand[p];
        }
    }
}

}  // namespace

std::vector<const Candidate*> pickStages(const PartPool& part, StageRange stages,
                                         const std::vector<double>& targets, double shift,
                                         const std::vector<PatternCounts>& before,
                                         const std::vector<std::uint8_t>& taken) {
    std::vector<std::uint8_t> open(part.pool.size(), 1);
    for (std::size_t u = 0; u < taken.size() && u < open.size(); ++u) open[u] = !taken[u];
    std::vector<const Candidate*> picked = pickNearest(part, stages, targets, shift, before, open);
    if (picked.size() < stages.to - stages.from) {
        std::vector<const Candidate*> fewer =
            pickNearest(part, stages, targets, shift, before, fittingSubset(part, stages.from, open, before));
        if (fewer.size() > picked.size()) picked = std::move(fewer);
    }
    std::stable_sort(picked.begin(), picked.end(), [](const Candidate* a, const Candidate* b) {
        return a->stage.difficulty < b->stage.difficulty;
    });
    return picked;
}

}  // namespace ck::levels
