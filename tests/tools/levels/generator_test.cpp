/*
 * Runs generateStages on small option sets and checks what comes back. Runs with equal seeds must
 * agree stage by stage in rows and solution whatever the thread count, and stages turned into
 * level text must pass verifyLevelText with the same move count. The tests start from smallRun and
 * change only the options they are about.
 */
#include "levels/generator.hpp"

#include <gtest/gtest.h>

#include "levels/level_writer.hpp"
#include "levels/room_templates.hpp"
#include "levels/verify.hpp"

namespace ck::levels {
namespace {

// Small runs: the first parts of the tutorial only (one box), which keeps this fast under the sanitizers.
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
    // Without this a generator that ignored its seed would pass the loop above, since both of
    // those runs used seed 11.
    const auto other = generateStages(smallRun(12, 4));
    ASSERT_TRUE(other.ok()) << other.error();
    EXPECT_NE(other.value()[0].rows, one.value()[0].rows);
}

TEST(Generator, StagesPassTheVerifierAndRecordTheirRoomTemplate) {
    GenerateOptions options = smallRun(3, 0);
    options.count = 3;
    const auto stages = generateStages(options);
    ASSERT_TRUE(stages.ok()) << stages.error();
    ASSERT_EQ(stages.value().size(), 3u);
    for (std::size_t i = 0; i < stages.value().size(); ++i) {
        const GeneratedStage& s = stages.value()[i];
        // Box counts may repeat from one stage to the next but never drop; the first stage has no
        // predecessor to compare with.
        if (i > 0) {
            EXPECT_GE(s.boxes, stages.value()[i - 1].boxes);
        }
        const std::string text = levelFileText(s.rows, s.solution, s.roomTemplate);
        EXPECT_TRUE(templateNamed(s.roomTemplate).has_value()) << s.roomTemplate;
        EXPECT_NE(text.find("\"template\": \"" + s.roomTemplate + "\""), std::string::npos) << text;
        // The name and the number passed here both count from one, so the stage at index 0 is
        // checked as mapdata1.
        const FileVerdict verdict =
            verifyLevelText("mapdata" + std::to_string(i + 1), text, i + 1, VerifyOptions{1, 1'000'000, true});
        EXPECT_TRUE(verdict.ok) << verdict.message;
        // The verifier's own move count has to match the one the generator recorded.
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
