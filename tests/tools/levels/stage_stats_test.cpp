/*
 * Measures one small stage with figuresOf, then runs curveProblems and difficultyDrops over
 * made-up sets. risingSet supplies a set that satisfies the curve checks, and each case alters a
 * copy of it in one way before the checks run, so a reported problem can be traced to that change.
 * Indices in the code start at 0 while messages and stage numbers start at 1.
 */
#include "levels/stage_stats.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck::levels {
namespace {

bool mentions(const std::vector<std::string>& problems, const std::string& words) {
    for (const std::string& p : problems) {
        if (p.find(words) != std::string::npos) return true;
    }
    return false;
}

// A set of `count` measured stages whose difficulty rises by one a stage.
std::vector<StageFigures> risingSet(std::size_t count) {
    // Difficulty equals the index, so the blocks of 50 have the medians 24.5, 74.5, 124.5 and so
    // on, and no stage is easier than the one before it.
    std::vector<StageFigures> set(count);
    for (std::size_t i = 0; i < count; ++i) {
        set[i].number = i + 1;
        set[i].ok = true;
        set[i].boxes = 3;
        set[i].difficulty = static_cast<double>(i);
        set[i].searchEffort = std::uint64_t{1} << (i / 50);  // doubles every 50 stages
    }
    return set;
}

TEST(StageFigures, CountsTheBoxesThatStartOnTheirGoals) {
    // Two boxes start as '*', on goals, and one as '$', off its goal. Both moves of RR push that
    // third box, which gives two pushes; the twelve passed in is a separate figure.
    const StageFigures f = figuresOf(7, {"######", "#@$ .#", "#*  *#", "######"}, "RR", 12, "halls");
    ASSERT_TRUE(f.ok) << f.error;
    EXPECT_EQ(f.boxes, 3);
    EXPECT_EQ(f.boxesOnGoals, 2);
    EXPECT_EQ(f.pushes, 2);
}

// Each broken promise of a set is told, and a set that keeps them all has nothing to tell.
TEST(CurveProblems, EachBrokenPromiseIsToldAndAKeptOneIsNot) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture anything; each works only
        // on the set it is given.
        void (*spoil)(std::vector<StageFigures>&);
        const char* told;  // nullptr: no problem
    };
    const Case cases[] = {
        {"rising", [](std::vector<StageFigures>&) {}, nullptr},
        {"a block of 50 easier than the one before",
         [](std::vector<StageFigures>& s) {
             // The median of stages 301-350 drops to 10, against 274.5 for stages 251-300.
             for (std::size_t i = 300; i < 350; ++i) s[i].difficulty = 10;
         },
         "median difficulty falls"},
        {"late stages barely harder to search",
         [](std::vector<StageFigures>& s) {
             // Stage 501 has an effort of 2^10, so the last hundred gets 5120 in place of 2^18 and
             // 2^19.
             for (std::size_t i = 900; i < 1000; ++i) s[i].searchEffort = s[500].searchEffort * 5;
         },
         "under ten times"},
        {"a wall pattern in six stages of a hundred",
         [](std::vector<StageFigures>& s) {
             for (std::size_t i = 200; i < 206; ++i) s[i].wallPatterns = {4242};
         },
         "4x4 wall pattern (4242) is in 6 of stages 201-300"},
        {"two boxes on goals past the tutorial",
         [](std::vector<StageFigures>& s) { s[150].boxesOnGoals = 2; }, "stage 151 starts with 2 boxes"},
        {"two boxes on goals in the tutorial", [](std::vector<StageFigures>& s) { s[60].boxesOnGoals = 2; },
         nullptr},
        {"one box on a goal late", [](std::vector<StageFigures>& s) { s[990].boxesOnGoals = 1; }, nullptr},
        {"three sharp falls in one hundred",
         [](std::vector<StageFigures>& s) {
             // Each of these stages lands 19 below its predecessor, as in 419 to 400, so the
             // hundred holds three falls of more than 10.
             s[420].difficulty = 400;
             s[440].difficulty = 420;
             s[460].difficulty = 440;
         },
         "falls by more than 10 3 times in stages 401-500"},
        {"a sharp fall where each block of 50 begins",
         [](std::vector<StageFigures>& s) {
             // Raising the last stage of a block makes a fall of 29 into the next one, as in 79 to
             // 50. That puts two in a hundred, at its stages 1 and 51, and must not be reported.
             for (std::size_t i = 49; i < 1000; i += 50) s[i].difficulty += 30;
         },
         nullptr},
        {"sharp falls in the tutorial",
         [](std::vector<StageFigures>& s) {
             s[20].difficulty = 60;
             s[40].difficulty = 70;
         },
         nullptr},
    };
    for (const Case& c : cases) {
        std::vector<StageFigures> set = risingSet(1000);
        c.spoil(set);
        const std::vector<std::string> problems = curveProblems(set);
        if (c.told == nullptr) {
            EXPECT_TRUE(problems.empty()) << c.name << ": " << (problems.empty() ? "" : problems.front());
        } else {
            // Exactly one problem may come back, so a new case must not break a second rule by
            // accident.
            EXPECT_EQ(problems.size(), 1u) << c.name;
            EXPECT_TRUE(mentions(problems, c.told))
                << c.name << ": " << (problems.empty() ? "" : problems.front());
        }
    }
}

TEST(DifficultyDrops, FindsTheLargestFallAndCountsTheSharpOnes) {
    std::vector<StageFigures> set = risingSet(10);
    set[3].difficulty = 20;  // 2 -> 20 -> 4: a fall of 16
    set[7].difficulty = 17;  // 6 -> 17 -> 8: a fall of 9, not sharp
    const DifficultyDrops drops = difficultyDrops(set);
    EXPECT_DOUBLE_EQ(drops.largest, 16);
    // The number of the stage fallen to, here index 4. Zero stands for a set without a fall, as
    // the last check shows.
    EXPECT_EQ(drops.largestTo, 5u);
    EXPECT_EQ(drops.sharp, 1u);
    EXPECT_EQ(difficultyDrops(risingSet(10)).largestTo, 0u);
}

}  // namespace
}  // namespace ck::levels
