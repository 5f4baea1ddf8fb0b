/*
 * Tests SavedProgress, which locks the data folder on construction and opens the store either at
 * once (Open::Ahead) or in take() (Open::WhenTaken). Tests that hold for both modes run once for
 * each. The last two differ by mode: they cover a start that fails before take(), where
 * withUntakenNotice adds any notice nobody has received yet to the failure message.
 */
#include "app/saved_progress.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_store.hpp"

namespace ck {
namespace {

namespace fs = std::filesystem;

using Open = SavedProgress::Open;

constexpr std::string_view kDamaged = "not a database at all, but long enough to look at";

// The TEST_F tests share this fixture but have no parameter, so they must name their mode instead
// of calling GetParam().
class SavedProgressTest : public testing::TestWithParam<Open> {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("ck_saved_progress_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void writeDamagedFile() const {
        fs::create_directories(folder_);
        std::ofstream(folder_ / "progress.db") << kDamaged;
    }

    fs::path folder_;
};

TEST_P(SavedProgressTest, GivesWhatWasSavedAndHoldsTheFolderMeanwhile) {
    {
        // The scope matters: the folder has to be free again before it is opened a second time.
        // opened is declared last and so is destroyed first, closing the store before first goes.
        SavedProgress first(folder_, GetParam());
        OpenedProgress opened = first.take();
        ASSERT_TRUE(opened.store->persistent()) << opened.notice;
        opened.store->setInt("gold", 40);
        ASSERT_TRUE(opened.store->commit().ok());
    }
    SavedProgress saved(folder_, GetParam());
    EXPECT_TRUE(FolderLock(folder_).inUseElsewhere()) << "locked before its thread is done";
    const OpenedProgress opened = saved.take();
    EXPECT_EQ(opened.notice, "");
    EXPECT_EQ(opened.store->getInt("gold"), 40);
    EXPECT_TRUE(FolderLock(folder_).inUseElsewhere()) << "still locked while the store is in use";
}

TEST_P(SavedProgressTest, AFolderAnotherGameHoldsIsNeitherOpenedNorMade) {
    // Taking this lock creates the folder itself, so the check at the end looks for the progress
    // file instead.
    const FolderLock other(folder_);
    SavedProgress saved(folder_, GetParam());
    EXPECT_TRUE(saved.inUseElsewhere());
    const OpenedProgress opened = saved.take();
    EXPECT_FALSE(opened.store->persistent());
    EXPECT_NE(opened.notice.find("another game is using " + folder_.string()), std::string::npos)
        << opened.notice;
    EXPECT_FALSE(fs::exists(folder_ / "progress.db"));
}

TEST_P(SavedProgressTest, ADamagedFileIsMovedAsideAndTheTakerIsTold) {
    writeDamagedFile();
    SavedProgress saved(folder_, GetParam());
    const OpenedProgress opened = saved.take();
    EXPECT_TRUE(opened.store->persistent());
    EXPECT_NE(opened.notice.find("moved to"), std::string::npos) << opened.notice;
    // take() has already delivered the notice, so a later failure message comes back unchanged.
    EXPECT_EQ(saved.withUntakenNotice("bad flag"), "bad flag") << "told once";
}

INSTANTIATE_TEST_SUITE_P(Modes, SavedProgressTest, testing::Values(Open::WhenTaken, Open::Ahead),
                         [](const testing::TestParamInfo<Open>& mode) {
                             return mode.param == Open::Ahead ? "Ahead" : "WhenTaken";
                         });

// A start that fails on a flag after the progress was opened ahead: the file was already moved
// aside, so the failure's message is the only place left to say where it went.
TEST_F(SavedProgressTest, AFailedStartCarriesTheNoticeOfAFileOpenedAhead) {
    writeDamagedFile();
    SavedProgress saved(folder_, Open::Ahead);
    const std::string message = saved.withUntakenNotice("--stage 5000: there are only 1000 stages");
    // rfind with position 0 matches only at the start: the failure comes first, and the notice
    // follows on its own line.
    EXPECT_EQ(message.rfind("--stage 5000: there are only 1000 stages\n", 0), 0u) << message;
    EXPECT_NE(message.find("moved to"), std::string::npos) << message;
}

TEST_F(SavedProgressTest, AFailedStartOpensNothingThatWasToBeOpenedWhenTaken) {
    writeDamagedFile();
    SavedProgress saved(folder_, Open::WhenTaken);
    EXPECT_EQ(saved.withUntakenNotice("bad flag"), "bad flag");
    EXPECT_TRUE(fs::exists(folder_ / "progress.db")) << "the damaged file is left where it was";
    // The unchanged size shows that the file was not replaced by a new database under the same
    // name.
    EXPECT_EQ(fs::file_size(folder_ / "progress.db"), kDamaged.size());
}

}  // namespace
}  // namespace ck
