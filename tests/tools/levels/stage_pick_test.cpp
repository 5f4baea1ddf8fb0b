#include "levels/stage_pick.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "levels/stage_placement.hpp"
#include "levels/wall_patterns.hpp"

namespace ck::levels {
namespace {

Candidate candidate(double difficulty, std::vector<std::uint16_t> patterns = {}, bool straight = false) {
    Candidate c;
    c.stage.difficulty = difficulty;
    c.patterns = std::move(patterns);
    c.straightLine = straight;
    return c;
}

// A part of `count` stages from `first` whose pool holds the difficulties from..to, evenly spaced.
PartPool evenPool(std::size_t first, std::size_t count, double from, double to, std::size_t size) {
    PartPool part{{}, first, count, false};
    for (std::size_t i = 0; i < size; ++i)
        part.pool.push_back(
            candidate(from + (to - from) * static_cast<double>(i) / static_cast<double>(size - 1)));
    return part;
}

std::vector<double> difficulties(const std::vector<const Candidate*>& picked) {
    std::vector<double> out;
    for (const Candidate* c : picked) out.push_back(c->stage.difficulty);
    return out;
}

TEST(TargetCurve, RunsThroughEachPartsMiddleAndNeverFallsWhereAPartIsEasier) {
    // The second part's pool is easier than the first's: the curve holds instead of dropping.
    const std::vector<PartPool> parts{evenPool(0, 100, 10, 50, 101), evenPool(100, 100, 5, 25, 101),
                                      evenPool(200, 100, 60, 100, 101)};
    const std::vector<double> curve = targetCurve(parts, 300);
    ASSERT_EQ(curve.size(), 300u);
    for (std::size_t i = 1; i < curve.size(); ++i) ASSERT_GE(curve[i], curve[i - 1]) << "stage " << i + 1;
    EXPECT_NEAR(curve[0], 14, 1e-9);  // the easiest tenth of the first pool
    EXPECT_NEAR(curve[49], 30, 0.5);  // the first pool's median at its middle
    EXPECT_NEAR(curve[249], 80, 0.5);
    EXPECT_NEAR(curve[299], 96, 1e-9);  // the hardest tenth of the last pool
    // Across the easier part the curve holds nearly level: it rises, but by little.
    EXPECT_GT(curve[149], curve[99]);
    EXPECT_LT(curve[149], curve[99] + 4);
}

TEST(TargetCurve, LeavesOutEmptyPools) {
    const std::vector<PartPool> parts{evenPool(0, 10, 10, 20, 11), PartPool{{}, 10, 10, false}};
    const std::vector<double> curve = targetCurve(parts, 20);
    EXPECT_NEAR(curve[9], 19, 1e-9);
    EXPECT_GE(curve.back(), curve[9]);
}

TEST(PickStages, TakesTheNearestUntakenCandidatesInRisingOrder) {
    PartPool part{{}, 0, 3, false};
    for (const double d : {50.0, 10.0, 31.0, 29.0, 20.0, 12.0}) part.pool.push_back(candidate(d));
    const std::vector<double> targets{11, 30, 30};
    const StageRange all{0, 3};
    EXPECT_EQ(difficulties(pickStages(part, all, targets, 0, {}, {})), (std::vector<double>{10, 29, 31}));
    // Held 9 under: the targets become 2, 21, 21, and 29 is nearer 21 than 12.
    EXPECT_EQ(difficulties(pickStages(part, all, targets, 9, {}, {})), (std::vector<double>{10, 20, 29}));
    // 10 is taken by a stage placed before.
    EXPECT_EQ(difficulties(pickStages(part, all, targets, 0, {}, {0, 1})), (std::vector<double>{12, 29, 31}));
    // Only the stages asked for.
    EXPECT_EQ(difficulties(pickStages(part, {1, 3}, targets, 0, {}, {})), (std::vector<double>{29, 31}));
}

TEST(PickStages, PassesOverOverusedWallPatternsAndStraightLines) {
    struct Case {
        const char* name;
        std::size_t first;
        std::vector<PatternCounts> before;
        std::vector<double> expected;
    };
    // Every candidate near the targets shows pattern 7; the one at 90 does not, and the straight one at
    // 41 is never taken.
    PartPool part{{}, 0, 6, false};
    for (int i = 0; i < 6; ++i) part.pool.push_back(candidate(40 + i, {7}));
    part.pool.push_back(candidate(41, {}, true));
    part.pool.push_back(candidate(90, {3}));
    const std::vector<double> targets(300, 42);
    const std::vector<Case> cases{
        {"five may show it, the sixth is the nearest without", 0, {}, {40, 41, 42, 43, 44, 90}},
        {"stages already placed in the hundred count", 0, {{{7, 4}}}, {42, 90}},
        {"another hundred starts counting afresh", 100, {{{7, 5}}}, {40, 41, 42, 43, 44, 90}},
    };
    for (const Case& c : cases) {
        part.first = c.first;
        EXPECT_EQ(difficulties(pickStages(part, {c.first, c.first + 6}, targets, 0, c.before, {})),
                  c.expected)
            << c.name;
    }
}

TEST(PickStages, FillsTheStagesWhereTakingTheNearestFirstWouldSpendAPatternsRoom) {
    // The five nearest show patterns 1 and 2 both; taken first, they leave no room for the ten that show
    // only one of them, and the stages could not be filled.
    PartPool part{{}, 0, 10, false};
    for (int i = 0; i < 5; ++i) part.pool.push_back(candidate(50 + i, {1, 2}));
    for (int i = 0; i < 5; ++i) part.pool.push_back(candidate(60 + i, {2}));
    for (int i = 0; i < 5; ++i) part.pool.push_back(candidate(70 + i, {1}));
    const std::vector<double> targets(10, 50);
    const auto picked = pickStages(part, {0, 10}, targets, 0, {}, {});
    EXPECT_EQ(difficulties(picked), (std::vector<double>{60, 61, 62, 63, 64, 70, 71, 72, 73, 74}));
}

// Parts no harder than the one before them, as a part with fewer positions searched can be: the curve
// holds level there, and every part's stages must still keep each block's median at least that of the
// block before, where the sorted top of one part meets the bottom of the next.
TEST(PickStages, PartsThatAreNoHarderThanTheOneBeforeStillKeepTheMediansRising) {
    struct Case {
        const char* name;
        double secondFrom, secondTo;  // the second part's pool
    };
    for (const Case& c : {Case{"the same pool", 10, 50}, Case{"an easier pool", 5, 45}}) {
        // Pools dense enough for the picks to follow the targets.
        const std::vector<PartPool> parts{evenPool(0, 100, 10, 50, 1000),
                                          evenPool(100, 100, c.secondFrom, c.secondTo, 1000),
                                          evenPool(200, 100, 20, 60, 1000)};
        const std::vector<double> targets = targetCurve(parts, 300);
        std::vector<std::optional<double>> curve(300);
        for (const PartPool& part : parts) {
            const auto picked = pickStages(part, {part.first, part.first + part.count}, targets, 0, {}, {});
            ASSERT_EQ(picked.size(), part.count) << c.name;
            for (std::size_t j = 0; j < picked.size(); ++j)
                curve[part.first + j] = picked[j]->stage.difficulty;
            EXPECT_TRUE(blockMediansRise(curve, part.first, part.first + part.count))
                << c.name << ", the part from stage " << part.first + 1;
        }
    }
}

}  // namespace
}  // namespace ck::levels
