#include "game/level/level_pack.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/engine.hpp"
#include "engine/prefs/memory_store.hpp"
#include "game/level/map_data.hpp"
#include "game/progress/game_data.hpp"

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
    [[nodiscard]] MapData level(int n) const {
        std::ifstream in(root_ / "out" / ("mapdata" + std::to_string(n)));
        std::stringstream text;
        text << in.rdbuf();
        auto data = readMapData(text.str());
        EXPECT_TRUE(data.ok());
        return data.ok() ? data.value() : MapData{};
    }
    fs::path root_;
};

const char* const kTwoLevels =
    "Title: One\n#####\n#@$.#\n#####\nSolution: R\n\n"
    "Title: Two\n######\n#@$ .#\n######\n";

TEST_F(PackFolder, EveryLevelBecomesALevelFileInNameOrder) {
    write("b.xsb", "Title: Last\n####\n#@.#\n#$ #\n####\n");
    write("a.xsb", kTwoLevels);
    write("notes.txt", "not a pack file");
    int solverCalls = 0;
    const auto pack =
        preparePack(root_ / "in", root_ / "out", [&](const Stage&) -> std::optional<std::string> {
            ++solverCalls;
            return std::nullopt;
        });
    ASSERT_TRUE(pack.ok()) << pack.error();
    ASSERT_EQ(pack.value().levels.size(), 3u);
    EXPECT_EQ(pack.value().levels[0].title, "One");
    EXPECT_EQ(pack.value().levels[2].title, "Last");
    // Only the levels without a solution ask the solver; one it gives up on has none.
    EXPECT_EQ(solverCalls, 2);
    EXPECT_EQ(level(1).solution, "R");
    EXPECT_EQ(level(2).solution, "");
    EXPECT_FALSE(pack.value().levels[1].solved);
    EXPECT_FALSE(fs::exists(root_ / "out" / "mapdata4"));
}

TEST_F(PackFolder, SolverFillsAMissingSolutionAndStaleFilesGo) {
    write("a.xsb", kTwoLevels);
    fs::create_directories(root_ / "out");
    std::ofstream(root_ / "out" / "mapdata7") << "{}";
    const auto pack = preparePack(root_ / "in" / "a.xsb", root_ / "out",
                                  [](const Stage&) -> std::optional<std::string> { return "rR"; });
    ASSERT_TRUE(pack.ok());
    EXPECT_EQ(level(2).solution, "rR");
    EXPECT_TRUE(pack.value().levels[1].solved);
    EXPECT_FALSE(fs::exists(root_ / "out" / "mapdata7"));
}

TEST_F(PackFolder, NothingPlayableIsAnError) {
    write("bad.xsb", "just words\n");
    EXPECT_FALSE(isXsbPack(root_ / "in" / "missing.xsb"));
    EXPECT_FALSE(preparePack(root_ / "in", root_ / "out", {}).ok());
    write("nokeeper.xsb", "#####\n# $.#\n#####\n");
    std::vector<std::string> skipped;
    EXPECT_FALSE(preparePack(root_ / "in", root_ / "out", {}, &skipped).ok());
    EXPECT_EQ(skipped.size(), 2u);
}

// The pack's progress lives under keys of its own; the main stages' keys keep their values.
TEST_F(PackFolder, ProgressInAKeySpaceOfItsOwn) {
    write("a.xsb", kTwoLevels);
    const auto pack = preparePack(root_ / "in", root_ / "out", {});
    ASSERT_TRUE(pack.ok());
    Engine engine;
    engine.setPrefs(std::make_unique<MemoryPrefsStore>());
    engine.log().setEcho(false);
    auto& data = engine.world().at(engine.world().create("GameData")).addComponent<GameData>();
    engine.frame(1.0f / 60);
    data.set(data.lockStage, 7);
    usePackProgress(data, pack.value());
    usePackProgress(data, pack.value());  // a second call changes nothing
    EXPECT_EQ(data.lockStage, pack.value().keyPrefix + "_lockStage");
    EXPECT_EQ(data.get(data.lockStage), 0);
    EXPECT_EQ(data.get(GameData::stageKey(data.starInStage, 1)), 1);
    data.set(data.lockStage, 1);
    EXPECT_EQ(engine.prefs().getInt("_lockStage"), 7);
    // The same pack elsewhere keeps its progress.
    fs::create_directories(root_ / "moved");
    fs::copy_file(root_ / "in" / "a.xsb", root_ / "moved" / "a.xsb");
    const auto moved = preparePack(root_ / "moved", root_ / "out", {});
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(moved.value().keyPrefix, pack.value().keyPrefix);
}

}  // namespace
}  // namespace ck
