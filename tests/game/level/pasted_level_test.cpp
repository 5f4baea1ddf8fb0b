/*
 * Exercises preparePastedPack, which turns pasted text into a pack of one level below a given
 * folder or refuses it with a reason. Each test passes in a text and checks the returned pack, the
 * notes meant for the player and the level file read back from disk. For refused texts it also
 * checks that the folder never came into being.
 */
#include "game/level/pasted_level.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/level/map_data.hpp"

namespace ck {
namespace {

namespace fs = std::filesystem;

class PastedLevel : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        packs_ = fs::temp_directory_path() / ("ck_paste_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers are removed but the folder is not created, so its absence after a refusal
        // proves that nothing was written.
        fs::remove_all(packs_);
    }
    void TearDown() override { fs::remove_all(packs_); }
    [[nodiscard]] static MapData levelFile(const LevelPack& pack) {
        std::ifstream in(pack.folder / "mapdata1");
        std::stringstream text;
        text << in.rdbuf();
        auto data = readMapData(text.str());
        // EXPECT and not ASSERT, because ASSERT can only return from a void function. A failed
        // read is recorded and yields an empty MapData, whose map has no value.
        EXPECT_TRUE(data.ok());
        return data.ok() ? data.value() : MapData{};
    }
    fs::path packs_;
};

TEST_F(PastedLevel, BadTextIsRefusedWithItsReasonAndWritesNothing) {
    struct Case {
        std::string text;
        std::string reason;
    };
    // The zero byte is added as a char, since a string literal turned into a std::string would end
    // at it. The text of 10 << 20, or 10,485,760, characters has no keeper either, yet its length
    // is the reason expected.
    const Case cases[] = {
        {"", "no text"},
        {" \n\t\r\n", "no text"},
        {std::string("#####\n#@$.#\n") + '\0' + "#####\n", "binary"},
        {"\x89PNG\r\n\x1a\n", "binary"},
        {std::string(10u << 20, '#'), "too long"},
        {"Hello, this is a letter\nand not a level.\n", "holds no level"},
        {"#####\n# $.#\n#####\n", "cannot be played"},      // no keeper
        {"######\n#@ ..#\n# $  #\n######\n", "cannot be played"},  // more goals than boxes
    };
    for (const Case& c : cases) {
        const auto pasted = preparePastedPack(c.text, packs_);
        ASSERT_FALSE(pasted.ok()) << c.reason;
        EXPECT_NE(pasted.error().find(c.reason), std::string::npos) << pasted.error();
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(pasted.error().rfind("Nothing pasted: ", 0), 0u) << pasted.error();
        EXPECT_FALSE(fs::exists(packs_)) << c.reason;
    }
}

TEST_F(PastedLevel, ALevelWithItsSolutionPlaysAsAPackOfOne) {
    const auto pasted = preparePastedPack("Title: Corridor\r\n#####\r\n#@$.#\r\n#####\r\nSolution: R\r\n", packs_);
    ASSERT_TRUE(pasted.ok()) << pasted.error();
    const LevelPack& pack = pasted.value().pack;
    ASSERT_EQ(pack.levels.size(), 1u);
    EXPECT_EQ(pack.name, "Corridor");
    EXPECT_TRUE(pasted.value().notes.empty());
    // The pasted lines end in CRLF, while the rows and the solution in the file must carry no
    // carriage return.
    const MapData file = levelFile(pack);
    EXPECT_EQ(file.solution, "R");
    ASSERT_TRUE(file.map.has_value());
    EXPECT_EQ(*file.map, (std::vector<std::string>{"#####", "#@$.#", "#####"}));
}

TEST_F(PastedLevel, OnlyTheFirstOfSeveralLevelsPlaysAndANoteSaysSo) {
    const auto pasted = preparePastedPack(
        "#####\n#@$.#\n#####\n\n######\n#@$ .#\n######\n\n######\n#. $@#\n######\n", packs_);
    ASSERT_TRUE(pasted.ok()) << pasted.error();
    EXPECT_EQ(pasted.value().pack.levels.size(), 1u);
    EXPECT_EQ(pasted.value().pack.name, "Pasted level");
    // One note tells how many levels the text held, the other that the level kept came without a
    // solution. Both are read by index, so their order counts.
    ASSERT_EQ(pasted.value().notes.size(), 2u);
    EXPECT_NE(pasted.value().notes[0].find("3 levels"), std::string::npos) << pasted.value().notes[0];
    EXPECT_NE(pasted.value().notes[1].find("no solution is known"), std::string::npos);
    EXPECT_EQ(*levelFile(pasted.value().pack).map, (std::vector<std::string>{"#####", "#@$.#", "#####"}));
}

// A level that can never be solved is still a level: it plays, and the note tells the player.
TEST_F(PastedLevel, AnUnsolvableLevelPlaysWithANote) {
    // The box sits in the bottom left corner: pushing it right or up would need the keeper to
    // stand inside a wall.
    const auto pasted = preparePastedPack("######\n#@  .#\n#$   #\n######\n", packs_);
    ASSERT_TRUE(pasted.ok()) << pasted.error();
    ASSERT_EQ(pasted.value().notes.size(), 1u);
    EXPECT_NE(pasted.value().notes[0].find("no solution is known"), std::string::npos);
    EXPECT_FALSE(pasted.value().pack.levels[0].solved);
}

}  // namespace
}  // namespace ck
