// The prefs store the game saves progress in: one SQLite file, table
// prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL) for the integers and beside it
// prefs_text(key TEXT PRIMARY KEY, value TEXT NOT NULL) for the texts, in WAL mode with
// synchronous=NORMAL.
//
// open() creates the parent folders and the tables as needed (a file saved before the text table
// existed simply gets it), checks the file (quick_check) and
// loads every row into memory; reads never touch the disk afterwards. Writes are buffered and
// commit() stores those since the last successful commit in one transaction (see PrefsStore).
//
// A file that is not a database, fails the check or has a table of another layout is moved
// aside, never deleted (see corrupt_backup.hpp), a fresh database is created in its place and the
// outcome's notice says so, naming the backup, so the game can tell the player. Anything else that
// stops the file being used (a read-only file or folder, a lock held longer than the busy timeout,
// a full disk, a path that cannot be created) is an error value and the file is left untouched:
// the caller falls back to MemoryPrefsStore and tells the player progress will not be saved.
//
// Values stored outside the 32-bit range (only possible by editing the file by hand) read as the
// nearest 32-bit value; the row is only rewritten when the game writes that key.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/result.hpp"
#include "engine/prefs/prefs_map.hpp"
#include "engine/prefs/prefs_store.hpp"
#include "engine/prefs/sqlite_handle.hpp"

namespace ck {

class SqlitePrefsStore;

struct SqliteOpenOptions {
    // How long opening waits for another process's lock before it fails with an error.
    std::chrono::milliseconds busyTimeout{3000};
    // How long a commit waits for it: commits run once per frame, so a lock held elsewhere must
    // not freeze the game; the writes stay pending and the next frame tries again.
    std::chrono::milliseconds commitBusyTimeout{10};
};

struct SqliteOpenOutcome {
    std::unique_ptr<SqlitePrefsStore> store;  // never null
    std::string notice;                       // empty unless a damaged file was moved aside
};

class SqlitePrefsStore final : public PrefsStore {
public:
    [[nodiscard]] static Result<SqliteOpenOutcome> open(const std::filesystem::path& file,
                                                        SqliteOpenOptions options = {});
    // Reads now, on the calling thread, what open() would read from the environment: SQLite's
    // temporary folder and the time zone of a damaged file's backup name. A store opened on
    // another thread after this reads no environment variable, so it may run while the calling
    // thread changes the environment.
    static void readEnvironmentAhead();

    // The upsert statement belongs to the connection; the pair stays where it was opened.
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore(SqlitePrefsStore&&) = delete;
    SqlitePrefsStore& operator=(SqlitePrefsStore&&) = delete;
    ~SqlitePrefsStore() override = default;

    [[nodiscard]] std::int32_t getInt(std::string_view key) const override;
    [[nodiscard]] bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    [[nodiscard]] std::optional<std::string> getText(std::string_view key) const override;
    void setText(std::string_view key, std::string_view text) override;
    void eraseText(std::string_view key) override;
    Status commit() override;
    [[nodiscard]] bool persistent() const override { return true; }

    // Keys written since the last successful commit.
    [[nodiscard]] std::size_t pendingCount() const noexcept { return pending_.size() + pendingTexts_.size(); }
    [[nodiscard]] const std::filesystem::path& file() const noexcept { return file_; }

    // Only open() can build a Connection; the constructor is public for make_unique alone.
    struct Connection;
    SqlitePrefsStore(std::filesystem::path file, Connection connection);

private:
    std::filesystem::path file_;
    // Declared before the statements so the statements are finalized first.
    SqliteDb db_;
    SqliteStatement upsert_;
    SqliteStatement upsertText_;
    SqliteStatement eraseText_;
    PrefsMap values_;
    PrefsMap pending_;
    PrefsTextMap texts_;
    PendingTextMap pendingTexts_;
};

}  // namespace ck
