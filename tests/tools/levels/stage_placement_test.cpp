#include "levels/stage_placement.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace ck::levels {
namespace {

struct Range {
    double from, to;
};

// A part of 100 stages from `first` whose pool holds 200 difficulties evenly spaced over each range.
PartPool poolOf(std::size_t first, const std::vector<Range>& ranges) {
    PartPool part{{}, first, 100, false};
    for (const Range& r : ranges) {
        for (std::size_t i = 0; i < 200; ++i) {
            Candidate c;
            c.index = part.pool.size();
            c.stage.difficulty = r.from + (r.to - r.from) * static_cast<double>(i) / 199.0;
            part.pool.push_back(c);
        }
    }
    std::sort(part.pool.begin(), part.pool.end(),
              [](const Candidate& a, const Candidate& b) { return a.stage.difficulty < b.stage.difficulty; });
    return part;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The first block of 50 whose median falls below the one before, or 0 when none does.
std::size_t firstFallingBlock(const std::vector<const Candidate*>& stages) {
    std::vector<double> before;
    for (std::size_t from = 0; from < stages.size(); from += 50) {
        std::vector<double> block;
        for (std::size_t i = from; i < std::min(from + 50, stages.size()); ++i)
            block.push_back(stages[i]->stage.difficulty);
        if (!before.empty() && median(block) < median(before)) return from / 50 + 1;
        before = block;
    }
    return 0;
}

const auto kNoGrowth = [](std::size_t) { return false; };
const auto kQuiet = [](const std::string&) {};

// Each part's picks take its stages; when the parts' pools do not climb evenly, following the target
// curve forwards lets the start of a part fall below the end of the one before.
TEST(PlaceParts, KeepsEveryBlockMedianRisingWhereAPartCannotClimbAboveTheOneBefore) {
    struct Case {
        const char* name;
        std::vector<std::vector<Range>> pools;  // one part of 100 stages each
    };
    const std::vector<Case> cases{
        {"a lighter part after a plentiful one", {{{10, 50}}, {{12, 36}}, {{30, 80}}}},
        // Near its targets the second part has nothing: raised to its upper half, it would end above
        // all the third part has; held down instead, it pushes the first part onto its easier half.
        {"a part with nothing near its targets, then one that cannot climb far",
         {{{5, 30}, {30, 50}}, {{10, 25}, {45, 60}}, {{20, 47}}, {{30, 90}}}},
    };
    for (const Case& c : cases) {
        std::vector<PartPool> parts;
        for (std::size_t p = 0; p < c.pools.size(); ++p) parts.push_back(poolOf(p * 100, c.pools[p]));
        const std::vector<double> targets = targetCurve(parts, parts.size() * 100);
        const auto placed = placeParts(parts, targets, kNoGrowth, kQuiet);
        EXPECT_TRUE(placed.ok()) << c.name << ": " << placed.error();
        if (!placed.ok()) continue;
        ASSERT_EQ(placed.value().size(), parts.size() * 100) << c.name;
        EXPECT_EQ(firstFallingBlock(placed.value()), 0u) << c.name;
        for (std::size_t i = 0; i < placed.value().size(); ++i) {
            const PartPool& own = parts[i / 100];
            const Candidate* pick = placed.value()[i];
            ASSERT_TRUE(pick >= own.pool.data() && pick < own.pool.data() + own.pool.size())
                << c.name << ": stage " << i + 1 << " is not from its own part";
        }
    }
}

TEST(PlaceParts, DrawsMoreForAPartThatCannotStayUnderTheNextAndFailsWhenItCannot) {
    // The first part's pool is all harder than the second part's.
    const auto partsOf = [] {
        return std::vector<PartPool>{poolOf(0, {{100, 120}}), poolOf(100, {{50, 60}})};
    };
    struct Case {
        const char* name;
        bool canGrow;
    };
    for (const Case& c : {Case{"easier candidates drawn", true}, Case{"nothing more to draw", false}}) {
        std::vector<PartPool> parts = partsOf();
        const std::vector<double> targets(200, 55);
        std::vector<std::size_t> grown;
        const auto grow = [&](std::size_t part) {
            grown.push_back(part);
            if (!c.canGrow || grown.size() > 1) return false;
            for (std::size_t i = 0; i < 200; ++i) {
                Candidate easy;
                easy.index = 1000 + i;
                easy.stage.difficulty = 40 + static_cast<double>(i) / 20;
                parts[part].pool.push_back(easy);
            }
            return true;
        };
        const auto placed = placeParts(parts, targets, grow, kQuiet);
        EXPECT_EQ(grown, std::vector<std::size_t>{0}) << c.name;
        if (c.canGrow) {
            ASSERT_TRUE(placed.ok()) << c.name << ": " << placed.error();
            EXPECT_EQ(firstFallingBlock(placed.value()), 0u) << c.name;
        } else {
            ASSERT_FALSE(placed.ok()) << c.name;
            EXPECT_NE(placed.error().find("part 1 "), std::string::npos) << placed.error();
        }
    }
}

// Sorted block by block, each block of a part starts again at the bottom of its spread; a part sorted
// as a whole only falls where the next part begins, unless that lifts its last block above the next.
TEST(PlaceParts, SortsAPartAsAWholeUnlessThatLiftsItAboveTheNextPart) {
    struct Spread {
        double from, to;
        std::size_t count;
    };
    // A part of 100 stages whose pool holds just what the spreads give, so that it has to take it all.
    const auto exactly = [](std::size_t first, const std::vector<Spread>& spreads) {
        PartPool part{{}, first, 100, false};
        for (const Spread& sp : spreads) {
            for (std::size_t i = 0; i < sp.count; ++i) {
                Candidate c;
                c.index = part.pool.size();
                c.stage.difficulty =
                    sp.from + (sp.to - sp.from) * static_cast<double>(i) / static_cast<double>(sp.count);
                part.pool.push_back(c);
            }
        }
        return part;
    };
    const auto fallsInside = [](const std::vector<const Candidate*>& stages, std::size_t first) {
        for (std::size_t i = first + 1; i < first + 100; ++i) {
            if (stages[i]->stage.difficulty < stages[i - 1]->stage.difficulty) return true;
        }
        return false;
    };
    {
        // Each second block takes the candidates nearest its targets, the middle of the pool, and
        // leaves both ends to the first.
        std::vector<PartPool> parts{exactly(0, {{10, 50, 100}}), exactly(100, {{30, 80, 100}})};
        std::vector<double> targets(200);
        for (std::size_t i = 0; i < 200; ++i) targets[i] = 20 + 0.2 * static_cast<double>(i);
        const auto placed = placeParts(parts, targets, kNoGrowth, kQuiet);
        ASSERT_TRUE(placed.ok()) << placed.error();
        EXPECT_EQ(firstFallingBlock(placed.value()), 0u);
        EXPECT_FALSE(fallsInside(placed.value(), 0));
        EXPECT_FALSE(fallsInside(placed.value(), 100));
    }
    // The second block of the first part takes the 50 stages of 50-70, near its targets, and its first
    // block the rest, at 10 and at 90. Sorted as a whole, its upper half would hold the 90s and rise
    // to a median of 80 against the next part's 61.
    std::vector<PartPool> parts{exactly(0, {{10, 10, 25}, {90, 90, 25}, {50, 70, 50}}),
                                poolOf(100, {{60.5, 61.5}})};
    std::vector<double> targets(200, 61);
    std::fill(targets.begin(), targets.begin() + 50, 50);
    std::fill(targets.begin() + 50, targets.begin() + 100, 60);
    const auto placed = placeParts(parts, targets, kNoGrowth, kQuiet);
    ASSERT_TRUE(placed.ok()) << placed.error();
    EXPECT_EQ(firstFallingBlock(placed.value()), 0u);
    EXPECT_TRUE(fallsInside(placed.value(), 0));
}

TEST(BlockMediansRise, ChecksTheBlocksBesideTheNewStagesOverWhatIsPlaced) {
    struct Case {
        const char* name;
        double value;  // of each of the 25 new stages
        bool rising;
    };
    // Placed forwards: stages 1-75 are 10..84 and the new ones are 76-100. Stages 1-50 have the median
    // 34.5; with the new ones below 60 the median of 51-100 is halfway between them and 60.
    for (const Case& c : {Case{"the block rises", 90, true}, Case{"its median just holds", 9, true},
                          Case{"the new stages pull the block below the one before", 8, false}}) {
        std::vector<std::optional<double>> curve(100);
        for (std::size_t i = 0; i < 75; ++i) curve[i] = static_cast<double>(i) + 10;
        for (std::size_t i = 75; i < 100; ++i) curve[i] = c.value;
        EXPECT_EQ(blockMediansRise(curve, 75, 100), c.rising) << "forwards: " << c.name;
    }
    // Placed backwards: stages 26-100 are 10..84 and the new ones are 1-25; the block they leave
    // unfinished below them counts with what it has, and 51-100 has the median 59.5.
    for (const Case& c : {Case{"the block stays below", 5, true}, Case{"its median just holds", 85, true},
                          Case{"the new stages lift the block above the next", 86, false}}) {
        std::vector<std::optional<double>> curve(125);
        for (std::size_t i = 25; i < 100; ++i) curve[i] = static_cast<double>(i) - 15;
        for (std::size_t i = 0; i < 25; ++i) curve[i] = c.value;
        EXPECT_EQ(blockMediansRise(curve, 0, 25), c.rising) << "backwards: " << c.name;
    }
    // A falling pair of blocks away from the new stages is not theirs to answer for.
    std::vector<std::optional<double>> fallen(160);
    for (std::size_t i = 0; i < 50; ++i) fallen[i] = 100;
    for (std::size_t i = 50; i < 100; ++i) fallen[i] = 50;
    for (std::size_t i = 150; i < 160; ++i) fallen[i] = 200;
    EXPECT_TRUE(blockMediansRise(fallen, 150, 160));
    EXPECT_FALSE(blockMediansRise(fallen, 50, 60));
}

}  // namespace
}  // namespace ck::levels
