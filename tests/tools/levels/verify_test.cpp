/*
 * Runs the level verifier on single texts and on whole folders. The text cases pass a level and
 * its solution through verifyLevelText and look for a telling phrase in the verdict. The folder
 * tests write numbered level files into a temporary folder, run verifyFolder and compare the
 * verdict of each file with the failure count. Most levels are built by levelFileText, so the
 * writer and the verifier have to agree on the format.
 */
#include "levels/verify.hpp"

#include <gtest/gtest.h>

#include <set>

#include <ostream>

#include <filesystem>
#include <fstream>

#include "levels/level_writer.hpp"

namespace ck::levels {
namespace {

using Rows = std::vector<std::string>;

const Rows kCorridor{"######", "#@$ .#", "######"};             // optimum: RR
const Rows kRoom{"#####", "#@  #", "# $ #", "# . #", "#####"};  // optimum: rD

struct TextCase {
    // Becomes the end of the generated test's name, so it must be unique and hold only characters
    // that GoogleTest allows there, which rules out spaces.
    const char* name;
    std::string text;
    bool ok;
    // Looked for in the message of passing cases too, so an accepted level must also be accepted
    // for the expected reason.
    const char* messagePart;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state; it only ties the table of cases to the test body.
class VerifyText : public testing::TestWithParam<TextCase> {};

TEST_P(VerifyText, JudgesOneFile) {
    const TextCase& c = GetParam();
    // Stage number 30 lies past the teaching stages, which is what makes the plain corridor fail
    // as a straight line. The last option must be true for that case, since the folder tests pass
    // false and accept the same corridor.
    const FileVerdict verdict = verifyLevelText("mapdata30", c.text, 30, VerifyOptions{1, 1'000'000, true});
    EXPECT_EQ(verdict.ok, c.ok) << verdict.message;
    EXPECT_NE(verdict.message.find(c.messagePart), std::string::npos) << verdict.message;
}

// Most failing cases carry one fault in an otherwise valid level, and the phrase shows which check
// caught it. In NotOptimal, rlrD steps right, back and right again before the push, so four
// letters stand where rD does it in two. Lower case is accepted when the whole solution is written
// so (rd), but not for a push beside a capital (Rr). The wide level has 21 columns and needs 17
// pushes, from column 2 to column 19, so its solution is right and only the width is at fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerifyText,
    testing::Values(
        TextCase{"OptimalSolution", levelFileText(kRoom, "rD"), true, "2 moves, optimal"},
        TextCase{"LowerCaseSolutionAccepted", levelFileText(kRoom, "rd"), true, "optimal"},
        TextCase{"NotJson", "{\"map\": [\"###\"", false, "cannot read"},
        TextCase{"MapOfNumbers", "{\"map\": [1, 2], \"solution\": \"r\"}", false, "cannot read"},
        TextCase{"NoCharacter", levelFileText({"#####", "# $.#", "#####"}, "R"), false, "cannot build"},
        TextCase{"NotOptimal", levelFileText(kRoom, "rlrD"), false, "2 moves suffice"},
        TextCase{"RefusedStep", levelFileText(kCorridor, "uRR"), false, "refuses step 1"},
        TextCase{"EndsBeforeTheLastLetter", levelFileText(kCorridor, "RRl"), false, "ends after step 2 of 3"},
        TextCase{"NeverSolved", levelFileText(kCorridor, "R"), false, "does not solve"},
        TextCase{"NoSolution", levelFileText(kCorridor, ""), false, "no solution"},
        TextCase{"JunkLetterCountsInTheTarget", levelFileText(kCorridor, "RR1"), false, "not moves"},
        TextCase{"PushWrittenLowerCase", levelFileText(kCorridor, "Rr"), false,
                 "letter 2 is lower case but pushes"},
        TextCase{"TooWideForTheScreen",
                 levelFileText({std::string(21, '#'), "#@$" + std::string(16, ' ') + ".#", std::string(21, '#')},
                               std::string(17, 'R')),
                 false,
                 "does not fit"},
        TextCase{"StraightLineAfterTheTeachingStages", levelFileText(kCorridor, "RR"), false,
                 "straight line"},
        TextCase{"SpaceOutsideTheWalls", levelFileText({"###### ", "#@$ .# ", "###### "}, "RR"), false,
                 "space after its last wall"},
        TextCase{"FloorNoPlayReaches",
                 levelFileText({"#######", "#@  # #", "# $ # #", "# . ###", "#######"}, "rD"), false,
                 "never reached"}),
    [](const testing::TestParamInfo<TextCase>& p) { return p.param.name; });

class VerifyFolder : public testing::Test {
protected:
    void SetUp() override {
        // Naming the folder after the running test keeps the tests of this fixture out of each
        // other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("ck_verify_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left; a stray numbered file would change how
        // many stages are checked.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void write(std::size_t number, const Rows& rows, const std::string& solution) {
        // A failed ASSERT here returns only from this helper. The test is marked as failed but
        // carries on with its next line.
        ASSERT_TRUE(writeTextFile(levelFilePath(folder_, number), levelFileText(rows, solution)).ok());
    }

    std::filesystem::path folder_;
};

TEST_F(VerifyFolder, ChecksEveryFileInStageOrder) {
    write(1, kCorridor, "RR");
    write(2, {"#######", "#@$  .#", "#  #  #", "#######"}, "RRR");
    write(10, kCorridor, "RR");  // numbers sort as numbers, not as text
    const FolderVerdict verdict = verifyFolder(folder_, VerifyOptions{2, 1'000'000, false});
    // The highest number decides how many verdicts there are: with files 1, 2 and 10, stages 3 to
    // 9 are each listed as missing, which gives the seven failures below.
    ASSERT_EQ(verdict.files.size(), 10u);
    EXPECT_TRUE(verdict.files[0].ok) << verdict.files[0].message;
    EXPECT_TRUE(verdict.files[1].ok) << verdict.files[1].message;
    EXPECT_TRUE(verdict.files[9].ok) << verdict.files[9].message;
    for (std::size_t i = 2; i < 9; ++i)
        EXPECT_NE(verdict.files[i].message.find("missing"), std::string::npos);
    EXPECT_EQ(verdict.failures, 7u);
}

TEST_F(VerifyFolder, RejectsAStageTheGameCannotParse) {
    write(1, kCorridor, "RR");
    // Written directly because levelFileText takes rows and so cannot produce a map that is a
    // single string.
    std::ofstream(levelFilePath(folder_, 2)) << "{\"map\": \"#@$.#\"}";
    const FolderVerdict verdict = verifyFolder(folder_, VerifyOptions{1, 1'000'000, false});
    ASSERT_EQ(verdict.files.size(), 2u);
    EXPECT_TRUE(verdict.files[0].ok);
    EXPECT_FALSE(verdict.files[1].ok);
    EXPECT_NE(verdict.files[1].message.find("not an array of strings"), std::string::npos)
        << verdict.files[1].message;
    EXPECT_EQ(verdict.failures, 1u);
}

TEST_F(VerifyFolder, QualityFindsAStageRepeatedUpToReflection) {
    write(1, {"#######", "#@$  .#", "#  #  #", "#######"}, "RRR");
    // Stage 1 mirrored left to right, with its solution mirrored from RRR to LLL. The earlier
    // stage stays accepted and the later one is reported as the repeat.
    write(2, {"#######", "#.  $@#", "#  #  #", "#######"}, "LLL");
    const FolderVerdict verdict = verifyFolder(folder_, VerifyOptions{1, 1'000'000, true});
    ASSERT_EQ(verdict.files.size(), 2u);
    EXPECT_TRUE(verdict.files[0].ok) << verdict.files[0].message;
    EXPECT_NE(verdict.files[1].message.find("the same stage as mapdata1"), std::string::npos)
        << verdict.files[1].message;
}

// Ten stages of which the eighth is broken: a sample finds it exactly when it draws it, the same
// seed draws the same stages, and a draw is never a stage twice.
TEST_F(VerifyFolder, ASampleProvesTheStagesItDrawsAndOnlyThose) {
    // In the corridor two pushes put the box on its goal against the wall, so the third R of stage
    // 8 cannot be played.
    for (std::size_t n = 1; n <= 10; ++n) write(n, kCorridor, n == 8 ? "RRR" : "RR");
    // Holds lists in the order drawn, so the same four stages in another order count as a
    // different draw.
    std::set<std::vector<std::string>> draws;
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        VerifyOptions options{1, 1'000'000, false};
        options.sample = 4;
        options.sampleSeed = seed;
        const FolderVerdict verdict = verifyFolder(folder_, options);
        ASSERT_EQ(verdict.files.size(), 4u);
        std::vector<std::string> names;
        bool drewBroken = false;
        for (const FileVerdict& f : verdict.files) {
            names.push_back(f.name);
            drewBroken = drewBroken || f.name == "mapdata8";
        }
        // Putting the names into a set drops duplicates, so a size of four proves that no stage
        // was drawn twice.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 4u);
        EXPECT_EQ(verdict.failures, drewBroken ? 1u : 0u);
        EXPECT_EQ(verifyFolder(folder_, options).files[0].name, names[0]) << "seed " << seed;
        draws.insert(names);
    }
    EXPECT_GT(draws.size(), 6u) << "the seed should change the draw";
}

TEST_F(VerifyFolder, AnEmptyFolderFails) {
    const FolderVerdict verdict = verifyFolder(folder_, VerifyOptions{1, 1'000'000, false});
    // A folder with nothing to check counts as one failure, so a wrong path cannot pass for a good
    // set.
    EXPECT_EQ(verdict.failures, 1u);
}

}  // namespace
}  // namespace ck::levels
