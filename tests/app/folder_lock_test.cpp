/*
 * Tests that a FolderLock gives a folder to one holder at a time, follows a move, and tells a
 * folder in use from one that cannot be locked at all.
 */
#include "app/folder_lock.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <utility>

namespace ck {
namespace {

namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        root_ = fs::temp_directory_path() / ("ck_lock_" + std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(FolderLockTest, OneHolderAtATimeAndFreedWithIt) {
    const fs::path folder = root_ / "data";
    // Held in an optional so that the moved-from lock can be ended before the test does.
    std::optional<FolderLock> first(std::in_place, folder);
    EXPECT_EQ(first->state(), FolderLock::State::Held) << "a missing folder is made";
    {
        const FolderLock second(folder);
        EXPECT_EQ(second.state(), FolderLock::State::InUse);
        EXPECT_TRUE(second.inUseElsewhere());
    }
    EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::InUse) << "a refused lock frees nothing";

    // Moved into the game's run it goes on holding; only its end frees the folder.
    FolderLock moved = std::move(*first);
    // Ending the moved-from lock must not free the folder, which now belongs to moved.
    first.reset();
    EXPECT_EQ(moved.state(), FolderLock::State::Held);
    EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::InUse);
    // Assigning an empty lock over a held one releases it, so the next attempt succeeds.
    moved = FolderLock();
    EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::Held);
}

TEST_F(FolderLockTest, AFolderThatCannotHoldTheFileIsNotInUse) {
    fs::create_directories(root_);
    std::ofstream(root_ / "file") << "x";
    // "file" is a regular file, so no folder can be made beneath it.
    const FolderLock lock(root_ / "file" / "data");
    EXPECT_EQ(lock.state(), FolderLock::State::Unavailable);
    EXPECT_FALSE(lock.inUseElsewhere()) << "the store decides then, and says why it cannot save";
}

}  // namespace
}  // namespace ck
