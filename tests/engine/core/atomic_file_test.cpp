#include "engine/core/atomic_file.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ck {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ck_atomic_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    [[nodiscard]] static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Nothing but the files named is left in the folder: no temporary survives.
    [[nodiscard]] std::size_t filesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
    fs::path dir_;
};

TEST_F(AtomicFile, WritesAndReplacesAFileLeavingNoTemporary) {
    const fs::path file = dir_ / "shot.png";
    ASSERT_TRUE(writeFileAtomically(file, "first").ok());
    EXPECT_EQ(read(file), "first");
    const Status again = writeFileAtomically(file, std::string(100000, 'x'));
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(read(file), std::string(100000, 'x'));
    EXPECT_EQ(filesInFolder(), 1u);
}

// Each failure names the file and leaves nothing new behind.
TEST_F(AtomicFile, FailuresNameTheFileAndLeaveNothing) {
    for (const fs::path& file : {dir_ / "no-such-folder/shot.png", dir_ /* a folder */}) {
        const Status status = writeFileAtomically(file, "bytes");
        ASSERT_FALSE(status.ok()) << file;
        EXPECT_NE(status.error().find(file.string()), std::string::npos) << status.error();
    }
    EXPECT_EQ(filesInFolder(), 0u);
}

// A device is written in place: a rename over it would replace the device itself.
TEST_F(AtomicFile, DevicesAreWrittenInPlace) {
    const Status full = writeFileAtomically("/dev/full", "bytes");
    ASSERT_FALSE(full.ok()) << "a full device must not read as written";
    EXPECT_NE(full.error().find("/dev/full"), std::string::npos) << full.error();
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(writeFileAtomically("/dev/null", "bytes").ok());
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A disk that fills up part way: the write fails, the old file stays whole, the part written goes.
TEST_F(AtomicFile, ADiskFullPartWayKeepsTheOldFile) {
    const fs::path file = dir_ / "level";
    ASSERT_TRUE(writeFileAtomically(file, "old").ok());
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const Status status = writeFileAtomically(file, std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find(file.string()), std::string::npos) << status.error();
    EXPECT_EQ(read(file), "old");
    EXPECT_EQ(filesInFolder(), 1u);
}

}  // namespace
}  // namespace ck
