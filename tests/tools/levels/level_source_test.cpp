/*
 * Writes small level files into a temporary folder and reads them with readLevelEntries. A
 * readable file gives one entry per level, and a level that cannot be played keeps its entry with
 * an error in place of a stage. A file that cannot be read or parsed fails as a whole with a
 * message.
 */
#include "levels/level_source.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>

namespace ck::levels {
namespace {

class LevelSource : public testing::Test {
protected:
    // The folder is named after the running test, so tests run side by side do not share files. A
    // parameterised test's name contains a slash, which makes the folder nested;
    // create_directories builds the levels in between.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("ck_source_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path write(const std::string& name, const std::string& text) {
        const auto path = folder_ / name;
        // Binary mode keeps the \r\n line ends of the text file case unchanged on every platform.
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(LevelSource, ReadsAGameLevelFile) {
    const auto entries =
        readLevelEntries(write("mapdata7", R"({"map": ["#####", "#@$.#", "#####"], "solution": "R"})"));
    ASSERT_TRUE(entries.ok()) << entries.error();
    ASSERT_EQ(entries.value().size(), 1u);
    EXPECT_EQ(entries.value()[0].name, "mapdata7");
    ASSERT_TRUE(entries.value()[0].stage.has_value());
    EXPECT_EQ(entries.value()[0].stage->box.size(), 1u);
    EXPECT_EQ(entries.value()[0].solution, "R");
}

TEST_F(LevelSource, ReadsEveryLevelOfATextFileAndKeepsTheUnplayableOnes) {
    // The second board has a box and a goal but no character. It still has to come back as #2 with
    // its title, which lets a caller report it by name instead of losing it.
    const auto entries = readLevelEntries(write("pack.xsb",
                                                "Title: First\r\n#####\r\n#@$.#\r\n#####\r\n\r\n"
                                                "Title: Nobody home\r\n#####\r\n# $.#\r\n#####\r\n"));
    ASSERT_TRUE(entries.ok()) << entries.error();
    ASSERT_EQ(entries.value().size(), 2u);
    EXPECT_EQ(entries.value()[0].name, "pack.xsb #1 \"First\"");
    EXPECT_TRUE(entries.value()[0].stage.has_value());
    EXPECT_EQ(entries.value()[1].name, "pack.xsb #2 \"Nobody home\"");
    EXPECT_FALSE(entries.value()[1].stage.has_value());
    EXPECT_NE(entries.value()[1].error.find("no character"), std::string::npos) << entries.value()[1].error;
}

struct BrokenCase {
    const char* name;
    const char* text;
    const char* messagePart;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// Taking LevelSource as a base gives the parameterised cases the same folder and write helper.
class LevelSourceBroken : public LevelSource, public testing::WithParamInterface<BrokenCase> {};

TEST_P(LevelSourceBroken, FailsWithTheFileName) {
    const auto entries = readLevelEntries(write("level.txt", GetParam().text));
    ASSERT_FALSE(entries.ok());
    // The message has to carry the file name as a prefix, whatever the cause that follows it.
    EXPECT_NE(entries.error().find("level.txt: "), std::string::npos) << entries.error();
    EXPECT_NE(entries.error().find(GetParam().messagePart), std::string::npos) << entries.error();
}

// Both texts are written to level.txt, so the JSON message in the first case has to come from the
// content, not from the file extension.
INSTANTIATE_TEST_SUITE_P(Cases, LevelSourceBroken,
                         testing::Values(BrokenCase{"TruncatedJson", "{\"map\": [\"#@#\"", "not valid JSON"},
                                         BrokenCase{"NoBoard", "just some words\n", "no board"}),
                         [](const testing::TestParamInfo<BrokenCase>& p) { return p.param.name; });

TEST_F(LevelSource, AMissingFileIsAnError) {
    // The path lies in the fresh folder but is never written; the failure must arrive as an error
    // result, not as an empty list.
    const auto entries = readLevelEntries(folder_ / "absent.xsb");
    ASSERT_FALSE(entries.ok());
    EXPECT_NE(entries.error().find("cannot be read"), std::string::npos) << entries.error();
}

}  // namespace
}  // namespace ck::levels
