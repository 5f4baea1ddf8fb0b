#include "engine/prefs/corrupt_backup.hpp"

#include <array>
#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

namespace ck {
namespace {

constexpr std::array<const char*, 2> kCompanionSuffixes{"-wal", "-shm"};
// Far beyond any real number of damaged files in one second; only guards against looping forever
// on a folder where every name reads as taken.
constexpr int kMaxAttempts = 1000;

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// A name whose status cannot be read counts as present: guessing wrong there could overwrite
// a backup, and a companion we fail to move is reported rather than left behind.
bool present(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (error) return error != std::errc::no_such_file_or_directory;
    return status.type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::filesystem::path corruptBackupPath(const std::filesystem::path& file,
                                        std::chrono::system_clock::time_point when, int attempt) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), ".corrupt-%Y%m%d-%H%M%S", &local);
    std::filesystem::path result = file;
    result += stamp.data();
    if (attempt > 1) result += "-" + std::to_string(attempt);
    return result;
}

Result<std::filesystem::path> moveCorruptAside(const std::filesystem::path& file,
                                               std::chrono::system_clock::time_point when) {
    std::filesystem::path backup;
    for (int attempt = 1;; ++attempt) {
        if (attempt > kMaxAttempts) {
            return Error{"no free backup name next to " + file.string()};
        }
        backup = corruptBackupPath(file, when, attempt);
        bool free = !present(backup);
        for (const char* suffix : kCompanionSuffixes) free = free && !present(withSuffix(backup, suffix));
        if (free) break;
    }

    std::error_code error;
    std::filesystem::rename(file, backup, error);
    if (error) {
        return Error{"cannot move " + file.string() + " to " + backup.string() + ": " + error.message()};
    }
    std::vector<const char*> moved;
    for (const char* suffix : kCompanionSuffixes) {
        const auto companion = withSuffix(file, suffix);
        if (!present(companion)) continue;
        std::filesystem::rename(companion, withSuffix(backup, suffix), error);
        if (!error) {
            moved.push_back(suffix);
            continue;
        }
        const std::string reason = "cannot move " + companion.string() + ": " + error.message();
        // Best effort to leave the folder as it was; if this fails too, the caller still gets the
        // error and opens no fresh database here.
        std::error_code ignored;
        for (const char* back : moved)
            std::filesystem::rename(withSuffix(backup, back), withSuffix(file, back), ignored);
        std::filesystem::rename(backup, file, ignored);
        return Error{reason};
    }
    return backup;
}

}  // namespace ck
