#include "game/level/level_pack.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "game/level/map_data.hpp"
#include "game/level/pack_hints.hpp"
#include "game/level/xsb_reader.hpp"

namespace ck {
namespace {

namespace fs = std::filesystem;

class PackFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("ck_pack_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "in");
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(root_ / "in" / name, std::ios::binary) << text;
    }
    // The pack's level files go under packs/; level() reads those of the last pack prepared.
    Result<LevelPack> prepare(const fs::path& in, std::vector<std::string>* skipped = nullptr) {
        auto pack = preparePack(in, root_ / "packs", skipped);
        if (pack.ok()) folder_ = pack.value().folder;
        return pack;
    }
    [[nodiscard]] fs::path file(int n) const { return folder_ / ("mapdata" + std::to_string(n)); }
    [[nodiscard]] MapData level(int n) const {
        std::ifstream in(file(n));
        std::stringstream text;
        text << in.rdbuf();
        auto data = readMapData(text.str());
        EXPECT_TRUE(data.ok());
        return data.ok() ? data.value() : MapData{};
    }
    fs::path root_;
    fs::path folder_;
};

const char* const kTwoLevels =
    "Title: One\n#####\n#@$.#\n#####\nSolution: R\n\n"
    "Title: Two\n######\n#@$ .#\n######\n";

TEST_F(PackFolder, EveryLevelBecomesALevelFileInNameOrder) {
    write("b.xsb", "Title: Last\n####\n#@.#\n#$ #\n####\n");
    write("a.xsb", kTwoLevels);
    write("notes.txt", "not a pack file");
    const auto pack = prepare(root_ / "in");
    ASSERT_TRUE(pack.ok()) << pack.error();
    ASSERT_EQ(pack.value().levels.size(), 3u);
    EXPECT_EQ(pack.value().levels[0].title, "One");
    EXPECT_EQ(pack.value().levels[2].title, "Last");
    EXPECT_EQ(level(1).solution, "R");
    EXPECT_EQ(level(2).solution, "");
    EXPECT_TRUE(pack.value().levels[0].solved);
    EXPECT_FALSE(pack.value().levels[1].solved);
    EXPECT_EQ(pack.value().folder, root_ / "packs" / pack.value().keyPrefix);
    EXPECT_FALSE(fs::exists(file(4)));
}

// A player switching between a few packs keeps their worked-out solutions; older packs' folders go.
TEST_F(PackFolder, TheMostRecentlyPlayedOtherPacksStay) {
    const auto now = fs::file_time_type::clock::now();
    const auto old = [this](std::size_t age) { return root_ / "packs" / ("packOld" + std::to_string(age)); };
    for (std::size_t age = 1; age <= kKeptPacks + 2; ++age) {
        fs::create_directories(old(age));
        std::ofstream(old(age) / "mapdata1") << "{}";
        fs::last_write_time(old(age), now - std::chrono::hours(age));
    }
    write("a.xsb", kTwoLevels);
    const auto first = prepare(root_ / "in" / "a.xsb");
    ASSERT_TRUE(first.ok()) << first.error();
    for (std::size_t age = 1; age <= kKeptPacks + 2; ++age)
        EXPECT_EQ(fs::exists(old(age) / "mapdata1"), age <= kKeptPacks) << "pack played " << age << " h ago";

    // The pack just played counts as the newest: the next one keeps it and lets the oldest go.
    write("b.xsb", "#####\n#@$.#\n#####\n");
    ASSERT_TRUE(prepare(root_ / "in" / "b.xsb").ok());
    EXPECT_TRUE(fs::exists(first.value().folder / "mapdata1"));
    EXPECT_TRUE(fs::exists(old(kKeptPacks - 1)));
    EXPECT_FALSE(fs::exists(old(kKeptPacks)));
}

TEST_F(PackFolder, APackStopsAtTheGridsSize) {
    std::string many;
    for (std::size_t i = 0; i < kMaxPackLevels + 2; ++i) many += "#####\n#@$.#\n#####\n\n";
    write("many.xsb", many);
    std::vector<std::string> skipped;
    const auto pack = prepare(root_ / "in", &skipped);
    ASSERT_TRUE(pack.ok());
    EXPECT_EQ(pack.value().levels.size(), kMaxPackLevels);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_NE(skipped[0].find("2 levels"), std::string::npos) << skipped[0];
}

// The levels without a solution are solved on the hints' own thread, in pack order; each one found
// is in its file, with its title, and one the solver gives up on stays without.
TEST_F(PackFolder, HintsAreWorkedOutInTheBackground) {
    write("a.xsb", kTwoLevels);
    write("b.xsb", "Title: Last\n#####\n#@. #\n#$  #\n#####\n");
    const auto pack = prepare(root_ / "in");
    ASSERT_TRUE(pack.ok());
    std::vector<std::size_t> asked;  // floor cells of each stage asked, in order
    PackHints hints(
        pack.value(),
        [&](const Stage& stage, std::stop_token, std::chrono::milliseconds) -> std::optional<PackSolution> {
            asked.push_back(stage.caro.size());
            if (stage.caro.size() == 4) return PackSolution{"rR"};  // level Two; Last is given up on
            return std::nullopt;
        },
        std::chrono::seconds(30));
    hints.wait();
    EXPECT_TRUE(hints.finished());
    EXPECT_EQ(hints.found(), 1);
    EXPECT_EQ(asked, (std::vector<std::size_t>{4, 6})) << "only the two levels without a solution";
    EXPECT_EQ(level(1).solution, "R");
    EXPECT_EQ(level(2).solution, "rR");
    EXPECT_EQ(level(3).solution, "");
    std::ifstream in(file(2));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"title\":\"Two\""), std::string::npos) << text.str();
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 3)
        << "the level files and no temporary beside them";

    // The next run of the same pack starts with what this one found.
    const auto again = prepare(root_ / "in");
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again.value().levels[1].solved);
    EXPECT_FALSE(again.value().levels[2].solved);
    EXPECT_EQ(level(2).solution, "rR");
}

// A hint found by the any-solution search is marked as maybe not the shortest, in a member older
// readers of the level file skip, and the mark survives the next run of the pack.
TEST_F(PackFolder, AHintThatMayNotBeTheShortestIsMarked) {
    write("a.xsb", kTwoLevels);
    const auto fileText = [&] {
        std::ifstream in(file(2));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const auto pack = prepare(root_ / "in");
    ASSERT_TRUE(pack.ok());
    std::chrono::milliseconds given{0};
    PackHints hints(
        pack.value(),
        [&](const Stage&, std::stop_token,
            std::chrono::milliseconds timeLeft) -> std::optional<PackSolution> {
            given = timeLeft;
            return PackSolution{"rR", false};
        },
        std::chrono::seconds(30));
    hints.wait();
    EXPECT_GT(given.count(), 0) << "the solver is told what is left of the pack's time";
    EXPECT_LE(given, std::chrono::seconds(30));
    EXPECT_NE(fileText().find("\"shortest\":false"), std::string::npos) << fileText();
    EXPECT_EQ(level(2).solution, "rR") << "the level record reads as before";
    EXPECT_EQ(level(1).solution, "R");

    ASSERT_TRUE(prepare(root_ / "in").ok());
    EXPECT_NE(fileText().find("\"shortest\":false"), std::string::npos) << "kept by the next run";
    std::ifstream first(file(1));
    std::stringstream firstText;
    firstText << first.rdbuf();
    EXPECT_EQ(firstText.str().find("shortest"), std::string::npos)
        << "a solution from the pack is not marked";
}

TEST_F(PackFolder, HintsStopWhenTheGameCloses) {
    write("a.xsb", kTwoLevels);
    const auto pack = prepare(root_ / "in");
    ASSERT_TRUE(pack.ok());
    std::atomic<bool> started{false};
    {
        PackHints hints(
            pack.value(),
            [&](const Stage&, std::stop_token stop,
                std::chrono::milliseconds) -> std::optional<PackSolution> {
                started = true;
                while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return PackSolution{"rR"};  // what a solver stopped in the middle must not have found
            },
            std::chrono::seconds(30));
        while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }  // the destructor stops the solver and waits for it
    EXPECT_EQ(level(2).solution, "rR") << "a solution returned before the stop was seen is still kept";

    int calls = 0;
    PackHints late(
        pack.value(),
        [&](const Stage&, std::stop_token, std::chrono::milliseconds) -> std::optional<PackSolution> {
            ++calls;
            return PackSolution{"rR"};
        },
        std::chrono::milliseconds(-1));
    late.wait();
    EXPECT_EQ(calls, 0) << "no solving once the budget is spent";
}

TEST_F(PackFolder, NothingPlayableIsAnError) {
    write("bad.xsb", "just words\n");
    EXPECT_FALSE(isXsbPack(root_ / "in" / "missing.xsb"));
    EXPECT_FALSE(prepare(root_ / "in").ok());
    write("nokeeper.xsb", "#####\n# $.#\n#####\n");
    std::vector<std::string> skipped;
    EXPECT_FALSE(prepare(root_ / "in", &skipped).ok());
    EXPECT_EQ(skipped.size(), 2u);
}

// One unreadable solution line must not take the pack with it: that level plays without a
// solution (the hints work one out) and the reason is reported.
TEST_F(PackFolder, ABadSolutionCostsOnlyThatSolution) {
    write("a.xsb",
          "Title: One\n#####\n#@$.#\n#####\nSolution: R)x\n\nTitle: Two\n#####\n#@$.#\n#####\nSolution: R\n");
    std::vector<std::string> skipped;
    const auto pack = prepare(root_ / "in", &skipped);
    ASSERT_TRUE(pack.ok()) << pack.error();
    ASSERT_EQ(pack.value().levels.size(), 2u);
    EXPECT_FALSE(pack.value().levels[0].solved);
    EXPECT_EQ(level(1).solution, "");
    EXPECT_EQ(level(2).solution, "R");
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_NE(skipped[0].find("One"), std::string::npos) << skipped[0];
    EXPECT_NE(skipped[0].find("solution"), std::string::npos) << skipped[0];
}

// A stage ends when a push covers the last free goal; one that never can is left out with its
// reason, and extra boxes are no obstacle.
TEST_F(PackFolder, LevelsThatCanNeverEndAreLeftOut) {
    write("a.xsb",
          "Title: No box\n#####\n#@ .#\n#####\n\n"
          "Title: No goal\n#####\n#@$ #\n#####\n\n"
          "Title: Two goals one box\n######\n#@$..#\n######\n\n"
          "Title: Spare box\n######\n#@$ .#\n# $  #\n######\n");
    std::vector<std::string> skipped;
    const auto pack = prepare(root_ / "in", &skipped);
    ASSERT_TRUE(pack.ok()) << pack.error();
    ASSERT_EQ(pack.value().levels.size(), 1u);
    EXPECT_EQ(pack.value().levels[0].title, "Spare box");
    ASSERT_EQ(skipped.size(), 3u);
    EXPECT_NE(skipped[0].find("No box"), std::string::npos) << skipped[0];
    EXPECT_NE(skipped[1].find("No goal"), std::string::npos) << skipped[1];
    EXPECT_NE(skipped[2].find("goals"), std::string::npos) << skipped[2];
}

// Old packs were often saved as Latin-1: such titles and file names are read as Latin-1 and
// reach the level files, and so the screen, as UTF-8.
TEST_F(PackFolder, TextThatIsNotUtf8IsReadAsLatin1) {
    write("caf\xe9.xsb",
          "Title: Cr\xe8me br\xfbl\xe9"
          "e\n#####\n#@$.#\n#####\n\n#####\n#@$.#\n#####\n");
    write("ok.xsb", "Title: Gr\xc3\xbcn \xff\n#####\n#@$.#\n#####\n");
    const auto pack = prepare(root_ / "in");
    ASSERT_TRUE(pack.ok()) << pack.error();
    ASSERT_EQ(pack.value().levels.size(), 3u);
    EXPECT_EQ(pack.value().levels[0].title, "Cr\u00e8me br\u00fbl\u00e9e");
    EXPECT_EQ(pack.value().levels[1].title, "caf\u00e9.xsb");
    EXPECT_EQ(pack.value().levels[2].title, "Gr\u00fcn \u00ff") << "valid UTF-8 stays as it is";
    std::ifstream in(file(1));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Cr\u00e8me"), std::string::npos) << text.str();
    EXPECT_TRUE(readMapData(text.str()).ok());
}

// A pack's saved keys follow its levels, not its place: the same pack elsewhere keeps its progress,
// and a pasted level gets keys of its own.
TEST_F(PackFolder, TheKeyPrefixFollowsTheLevels) {
    write("a.xsb", kTwoLevels);
    const auto pack = prepare(root_ / "in");
    ASSERT_TRUE(pack.ok());
    fs::create_directories(root_ / "moved");
    fs::copy_file(root_ / "in" / "a.xsb", root_ / "moved" / "a.xsb");
    const auto moved = prepare(root_ / "moved");
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(moved.value().keyPrefix, pack.value().keyPrefix);

    const auto none = prepareTextPack("#####\n#@$.#\n#####\n", {}, "Pasted", root_ / "packs");
    ASSERT_FALSE(none.ok()) << "a text pack of no level is refused";
    auto levels = readXsb("#####\n#@$.#\n#####\n");
    ASSERT_TRUE(levels.ok());
    const auto pasted = prepareTextPack("#####\n#@$.#\n#####\n", levels.value(), "Pasted", root_ / "packs");
    ASSERT_TRUE(pasted.ok());
    EXPECT_NE(pasted.value().keyPrefix, pack.value().keyPrefix);
}

}  // namespace
}  // namespace ck
