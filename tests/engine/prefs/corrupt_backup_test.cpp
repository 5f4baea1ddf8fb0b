/*
 * Checks that a damaged save file is renamed out of the way without losing data. One test pins the
 * text of the backup name; the others work on a temporary folder, call moveCorruptAside, and
 * compare names and bytes afterwards. The fixture passes one fixed time to the calls, so a test
 * can compute the expected name with corruptBackupPath and force name clashes within a single
 * second.
 */
#include "engine/prefs/corrupt_backup.hpp"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "prefs_test_support.hpp"

namespace ck {
namespace {

std::chrono::system_clock::time_point localTime(int year, int month, int day, int hour, int minute,
                                                int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Minus one leaves it to mktime to decide whether summer time holds on that date; the zero
    // from the initializer would claim standard time and could shift the hour.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST(CorruptBackupPath, NamesLocalTimestampAndAttempt) {
    const auto when = localTime(2026, 3, 4, 5, 6, 7);
    const std::filesystem::path file = "/data/progress.db";
    EXPECT_EQ(corruptBackupPath(file, when, 1), "/data/progress.db.corrupt-20260304-050607");
    EXPECT_EQ(corruptBackupPath(file, when, 3), "/data/progress.db.corrupt-20260304-050607-3");
}

class MoveCorruptAside : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path file = dir / "progress.db";
    std::chrono::system_clock::time_point when = localTime(2026, 3, 4, 5, 6, 7);

    std::filesystem::path companion(const std::filesystem::path& base, const char* suffix) const {
        auto result = base;
        // Appending with += keeps the suffix inside the file name, as in progress.db-wal; the /
        // operator would make it a path component of its own.
        result += suffix;
        return result;
    }
};

TEST_F(MoveCorruptAside, CarriesCompanionsAndSkipsNamesInUse) {
    test::writeBytes(file, "main bytes");
    test::writeBytes(companion(file, "-wal"), "log bytes");
    test::writeBytes(companion(file, "-shm"), "index bytes");
    // An earlier backup of the same second whose main file is gone but whose log is still there
    // must not be overwritten or adopted.
    const auto first = corruptBackupPath(file, when, 1);
    test::writeBytes(companion(first, "-wal"), "older log");

    const auto moved = moveCorruptAside(file, when);
    ASSERT_TRUE(moved.ok()) << moved.error();
    // Attempt 1 has a free main name but a taken -wal name, so the whole set has to go to attempt
    // 2.
    EXPECT_EQ(moved.value(), corruptBackupPath(file, when, 2));
    EXPECT_EQ(test::readBytes(moved.value()), "main bytes");
    EXPECT_EQ(test::readBytes(companion(moved.value(), "-wal")), "log bytes");
    EXPECT_EQ(test::readBytes(companion(moved.value(), "-shm")), "index bytes");
    EXPECT_EQ(test::readBytes(companion(first, "-wal")), "older log");
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(companion(file, "-wal")));
    EXPECT_FALSE(std::filesystem::exists(companion(file, "-shm")));
}

TEST_F(MoveCorruptAside, RepeatedMovesInOneSecondKeepEveryBackup) {
    for (const char* bytes : {"first", "second", "third"}) {
        test::writeBytes(file, bytes);
        const auto moved = moveCorruptAside(file, when);
        ASSERT_TRUE(moved.ok()) << moved.error();
        // Only the main file was written, so no log may turn up beside the backup.
        EXPECT_FALSE(std::filesystem::exists(companion(moved.value(), "-wal")));
    }
    EXPECT_EQ(test::readBytes(corruptBackupPath(file, when, 1)), "first");
    EXPECT_EQ(test::readBytes(corruptBackupPath(file, when, 2)), "second");
    EXPECT_EQ(test::readBytes(corruptBackupPath(file, when, 3)), "third");
}

TEST_F(MoveCorruptAside, MissingFileIsAnErrorThatCreatesNothing) {
    const auto moved = moveCorruptAside(file, when);
    ASSERT_FALSE(moved.ok());
    EXPECT_NE(moved.error().find(file.string()), std::string::npos) << moved.error();
    // A failed move may not leave a placeholder under the backup name either.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace ck
