#include "levels/generator.hpp"

#include <gtest/gtest.h>

#include "levels/level_writer.hpp"
#include "levels/verify.hpp"

namespace ck::levels {
namespace {

// Small runs: the first tiers only (one and two boxes), which keeps this fast under the sanitizers.
GenerateOptions smallRun(std::uint64_t seed, unsigned threads) {
    GenerateOptions options;
    options.count = 2;
    options.seed = seed;
    options.threads = threads;
    options.maxStates = 200'000;
    return options;
}

TEST(Generator, SameSeedSameStagesWhateverTheThreadCount) {
    const auto one = generateStages(smallRun(11, 1));
    const auto many = generateStages(smallRun(11, 4));
    ASSERT_TRUE(one.ok()) << one.error();
    ASSERT_TRUE(many.ok()) << many.error();
    ASSERT_EQ(one.value().size(), 2u);
    ASSERT_EQ(many.value().size(), 2u);
    for (std::size_t i = 0; i < one.value().size(); ++i) {
        EXPECT_EQ(one.value()[i].rows, many.value()[i].rows) << "stage " << i + 1;
        EXPECT_EQ(one.value()[i].solution, many.value()[i].solution) << "stage " << i + 1;
    }
    const auto other = generateStages(smallRun(12, 4));
    ASSERT_TRUE(other.ok()) << other.error();
    EXPECT_NE(other.value()[0].rows, one.value()[0].rows);
}

TEST(Generator, StagesPassTheVerifierWithRisingBoxCount) {
    const auto stages = generateStages(smallRun(3, 0));
    ASSERT_TRUE(stages.ok()) << stages.error();
    for (std::size_t i = 0; i < stages.value().size(); ++i) {
        const GeneratedStage& s = stages.value()[i];
        EXPECT_EQ(s.boxes, static_cast<std::int32_t>(i + 1));
        const FileVerdict verdict =
            verifyLevelText("mapdata" + std::to_string(i + 1), levelFileText(s.rows, s.solution), i + 1,
                            VerifyOptions{1, 1'000'000, true});
        EXPECT_TRUE(verdict.ok) << verdict.message;
        EXPECT_EQ(verdict.moves, s.moves);
    }
}

TEST(Generator, RefusesANonPositiveCount) {
    GenerateOptions options = smallRun(1, 1);
    options.count = 0;
    EXPECT_FALSE(generateStages(options).ok());
}

}  // namespace
}  // namespace ck::levels
