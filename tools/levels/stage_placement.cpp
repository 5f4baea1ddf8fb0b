/*
 * Chooses candidates part by part from the last part to the first, and inside a part block by
 * block from its end, so each block is checked against one already placed after it. `curve` holds
 * the difficulties chosen so far and `patternCounts` the wall patterns per hundred; both pass from
 * part to part. For each block pickStages proposes stages at growing shifts and blockMediansRise
 * accepts or refuses them. When no shift works, both states go back to their snapshot, the pool is
 * grown and the part starts again.
 */
#include "levels/stage_placement.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace ck::levels {

namespace {

// How far under its targets a block's picks aim, tried in turn: finely first, as a block held down
// lowers the ceiling of every block before it.
std::vector<double> shifts() {
    std::vector<double> out;
    // Quarters are exact in binary, so the steps do not drift: 64 values from 0 to 15.75, then 113
    // from 16 to 128. Keep them rising, as placeParts takes the first shift that works.
    for (double d = 0; d < 16; d += 0.25) out.push_back(d);
    for (double d = 16; d <= 128; d += 1) out.push_back(d);
    return out;
}

// The median of the placed stages of the block holding stage `block * kMedianBlock`.
std::optional<double> blockMedian(const std::vector<std::optional<double>>& curve, std::size_t block) {
    // Stages without a value are left out, and a block with none, or past the end of `curve`, has
    // no median. Values 10, 20, 30 and 50 give (20 + 30) / 2 = 25.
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

// Sorts a part's stages as a whole when that keeps every median rising and leaves each stage in its
// hundred (the wall-pattern rule counts per hundred): sorted block by block, each block starts at the
// bottom of its spread again, a drop as large as the spread, while a sorted part drops only where the
// next part begins. Tells whether it did.
bool sortWhole(std::vector<const Candidate*>& stages, std::size_t first,
               std::vector<std::optional<double>>& curve) {
    const std::size_t end = first + stages.size();
    // The empty check comes first because `end - 1` would wrap for an empty part at 0. Indices 50
    // to 99 share a hundred and pass; 50 to 149 do not, as 149 / 100 is 1.
    if (stages.empty() || first / 100 != (end - 1) / 100) return false;
    std::vector<const Candidate*> sorted = stages;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Candidate* a, const Candidate* b) {
        return a->stage.difficulty < b->stage.difficulty;
    });
    std::vector<std::optional<double>> withSorted = curve;
    for (std::size_t j = 0; j < sorted.size(); ++j) withSorted[first + j] = sorted[j]->stage.difficulty;
    if (!blockMediansRise(withSorted, first, end)) return false;
    stages = std::move(sorted);
    curve = std::move(withSorted);
    return true;
}

}  // namespace

// Compares block b with b + 1, from the block before the range up to its last one, so both outer
// edges are covered: [100, 150) checks blocks 1 with 2 and 2 with 3. Equal medians pass, and so
// does a pair with an empty side.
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

// The result points into the pools of `parts`, so these must stay unchanged while it is used. For
// the same reason `grow` may touch only the pool of the part it is given and must not resize
// `parts`: the picks of later parts are already pointers.
Result<std::vector<const Candidate*>> placeParts(std::vector<PartPool>& parts,
                                                 const std::vector<double>& targets, const GrowPool& grow,
                                                 const std::function<void(const std::string&)>& report) {
    static const std::vector<double> kShifts = shifts();
    std::vector<std::optional<double>> curve(targets.size());
    std::vector<PatternCounts> patternCounts;  // of the stages placed so far, per hundred
    std::vector<std::vector<const Candidate*>> picks(parts.size());
    for (std::size_t s = parts.size(); s-- > 0;) {
        PartPool& part = parts[s];
        const std::size_t first = part.first;
        const std::size_t end = first + part.count;
        if (part.count == 0) continue;
        if (end > targets.size()) return Error{"part " + std::to_string(s + 1) + " ends past the set"};
        const std::vector<std::optional<double>> curveBefore = curve;
        const std::vector<PatternCounts> countsBefore = patternCounts;
        std::string held;
        for (;;) {
            // Block by block from the part's last, each as near its targets as keeps it under the next.
            std::vector<std::uint8_t> taken(part.pool.size(), 0);
            // Growing the pool changes its size and may move its candidates in memory, so the
            // picks and `taken` start afresh in each attempt.
            picks[s].assign(part.count, nullptr);
            std::string problem;
            held.clear();
            for (std::size_t to = end; to > first && problem.empty();) {
                // Rounds down to the start of a block but not below the part's own: [110, 200) is
                // placed as [150, 200), then [110, 150).
                const std::size_t from = std::max(first, (to - 1) / kMedianBlock * kMedianBlock);
                std::size_t mostFit = 0;
                bool placed = false;
                for (const double shift : kShifts) {
                    // `patternCounts` is still empty at the very first call, so pickStages has to
                    // accept a hundred that has no entry yet.
                    const std::vector<const Candidate*> tried =
                        pickStages(part, {from, to}, targets, shift, patternCounts, taken);
                    mostFit = std::max(mostFit, tried.size());
                    if (tried.size() != to - from) continue;
                    std::vector<std::optional<double>> withBlock = curve;
                    for (std::size_t j = 0; j < tried.size(); ++j)
                        withBlock[from + j] = tried[j]->stage.difficulty;
                    // A block shared with the next part already holds some of its stages, and the
                    // median is taken over both. Tested on a copy, so a refused shift leaves
                    // `curve` as it was.
                    if (!blockMediansRise(withBlock, from, to)) continue;
                    curve = std::move(withBlock);
                    for (std::size_t j = 0; j < tried.size(); ++j) {
                        taken[static_cast<std::size_t>(tried[j] - part.pool.data())] = 1;
                        const std::size_t hundred = (from + j) / 100;
                        if (patternCounts.size() <= hundred) patternCounts.resize(hundred + 1);
                        for (const std::uint16_t p : tried[j]->patterns) ++patternCounts[hundred][p];
                        picks[s][from - first + j] = tried[j];
                    }
                    if (!held.empty()) held.insert(0, " and ");
                    held.insert(0, figure(shift));
                    placed = true;
                    break;
                }
                if (!placed) {
                    // `mostFit` tells the two causes apart: below the block's size, no shift
                    // filled the block; otherwise at least one did, but the medians fell each
                    // time.
                    problem = mostFit < to - from
                                  ? "only " + std::to_string(mostFit) + " of stages " +
                                        std::to_string(from + 1) + "-" + std::to_string(to) +
                                        " keep the wall-pattern and straight-line rules"
                                  : "stages " + std::to_string(from + 1) + "-" + std::to_string(to) +
                                        " cannot stay under the next block";
                }
                to = from;
            }
            if (problem.empty()) break;
            report("part " + std::to_string(s + 1) + ": " + problem + ", drawing more");
            curve = curveBefore;
            patternCounts = countsBefore;
            if (!grow(s)) {
                if (part.pool.size() < part.count) {
                    return Error{"part " + std::to_string(s + 1) + " gave only " +
                                 std::to_string(part.pool.size()) + " usable stages of " +
                                 std::to_string(part.count) + " wanted"};
                }
                return Error{"part " + std::to_string(s + 1) +
                             " has too few stages to keep the curve rising: " + problem};
            }
        }
        // Sorting keeps the stages within one hundred, so `patternCounts` still holds for the
        // parts placed after this one.
        if (sortWhole(picks[s], first, curve)) held += ", sorted as a whole";
        const std::size_t lastBlock = (end - 1) / kMedianBlock;
        report("part " + std::to_string(s + 1) + " (stages " + std::to_string(first + 1) + "-" +
               std::to_string(end) + "): held under its targets by " + held + "; median of stages " +
               std::to_string(lastBlock * kMedianBlock + 1) + "-" +
               std::to_string((lastBlock + 1) * kMedianBlock) + " " + figure(blockMedian(curve, lastBlock)) +
               ", of the next 50 " + figure(blockMedian(curve, lastBlock + 1)));
    }
    std::vector<const Candidate*> all;
    for (const std::vector<const Candidate*>& part : picks) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace ck::levels
