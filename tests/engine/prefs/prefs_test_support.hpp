// Helpers for the prefs tests: a scratch folder, raw access to a database behind the store's
// back, and a way to make permissions bite even when the tests run as root.
#pragma once

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "engine/prefs/sqlite_handle.hpp"

namespace ck::test {

// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        std::random_device random;
        const auto name = "ck-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                          std::to_string(random());
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code error;
        // Tests make parts of the tree read-only; open it up again so it can be removed.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        }
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(path_, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A second connection to the file, as another process would have.
inline SqliteDb rawConnection(const std::filesystem::path& file) {
    SqliteDb db;
    EXPECT_EQ(openSqlite(file, db), SQLITE_OK) << file;
    return db;
}

inline void rawExec(sqlite3* db, const char* sql) {
    ASSERT_EQ(execSqlite(db, sql), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
}

// Every row of the prefs table as committed, read through a connection of its own.
// The rows of a key-value table as the file holds them now, each value read by `value`.
template <typename Value, typename Read>
std::map<std::string, Value> storedTable(const std::filesystem::path& file, const char* sql, Read value) {
    std::map<std::string, Value> rows;
    const SqliteDb db = rawConnection(file);
    SqliteStatement select;
    EXPECT_EQ(prepareSqlite(db.get(), sql, select), SQLITE_OK) << sqlite3_errmsg(db.get());
    if (!select) return rows;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        rows[std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)))] = value(select.get());
    }
    return rows;
}

inline std::map<std::string, std::int64_t> storedRows(const std::filesystem::path& file) {
    return storedTable<std::int64_t>(file, "SELECT key, value FROM prefs",
                                     [](sqlite3_stmt* row) { return sqlite3_column_int64(row, 1); });
}

inline std::map<std::string, std::string> storedTexts(const std::filesystem::path& file) {
    return storedTable<std::string>(file, "SELECT key, value FROM prefs_text", [](sqlite3_stmt* row) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)),
                           static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
    });
}

// Root ignores file permissions, so while this lives a root process acts as "nobody" (and the
// folder is handed to nobody, so only the permission bits the test sets decide). As any other
// user it does nothing: the permission bits already apply.
class ActAsUnprivileged {
public:
    explicit ActAsUnprivileged(const std::filesystem::path& folder) {
        if (::geteuid() != 0) return;
        if (::chown(folder.c_str(), kNobody, kNobody) != 0) return;
        std::error_code ignored;
        std::filesystem::permissions(folder.parent_path(), std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add, ignored);
        if (::setegid(kNobody) != 0) return;
        if (::seteuid(kNobody) != 0) {
            if (::setegid(gid_) != 0) std::abort();
            return;
        }
        active_ = true;
        // Under a strict umask nobody may not even reach the folder; then the test would fail
        // for a reason other than the one it checks, so it reports that permissions do not apply.
        reachable_ = ::faccessat(AT_FDCWD, folder.c_str(), R_OK | X_OK, AT_EACCESS) == 0;
    }
    ~ActAsUnprivileged() {
        // A test binary stuck as the wrong user would make every later result meaningless.
        if (active_ && (::seteuid(0) != 0 || ::setegid(gid_) != 0)) std::abort();
    }
    ActAsUnprivileged(const ActAsUnprivileged&) = delete;
    ActAsUnprivileged& operator=(const ActAsUnprivileged&) = delete;

    // False when permissions cannot be made to apply to this process; the test should skip.
    [[nodiscard]] bool permissionsApply() const { return active_ ? reachable_ : ::geteuid() != 0; }

private:
    static constexpr uid_t kNobody = 65534;
    gid_t gid_ = ::getegid();
    bool active_ = false;
    bool reachable_ = false;
};

}  // namespace ck::test
