#include "engine/prefs/sqlite_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "engine/prefs/corrupt_backup.hpp"

namespace ck {

struct SqlitePrefsStore::Connection {
    std::chrono::milliseconds commitBusyTimeout{10};
    SqliteDb db;
    SqliteStatement upsert;
    PrefsMap values;
};

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr std::string_view kSelectAll = "SELECT key, value FROM prefs";
constexpr std::string_view kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

enum class Verdict : std::uint8_t {
    Ready,
    Damaged,   // the bytes are not a usable prefs database: move the file aside
    Unusable,  // the file may be fine but cannot be used now: leave it alone
};

struct Attempt {
    Verdict verdict = Verdict::Unusable;
    std::string reason;
    SqlitePrefsStore::Connection connection;
};

Attempt failed(int code, sqlite3* db, std::string_view what) {
    Attempt attempt;
    attempt.verdict = sqliteSaysDamaged(code) ? Verdict::Damaged : Verdict::Unusable;
    attempt.reason = std::string(what) + ": " + sqliteMessage(db, code);
    return attempt;
}

Attempt damaged(std::string reason) {
    Attempt attempt;
    attempt.verdict = Verdict::Damaged;
    attempt.reason = std::move(reason);
    return attempt;
}

std::int32_t toInt32(sqlite3_int64 value) {
    return static_cast<std::int32_t>(std::clamp<sqlite3_int64>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Returns the first row of a pragma as text ("" when it returns no row).
int pragmaText(sqlite3* db, std::string_view sql, std::string& text) {
    SqliteStatement statement;
    int code = prepareSqlite(db, sql, statement);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement.get());
    text.clear();
    if (code == SQLITE_ROW) {
        if (const unsigned char* value = sqlite3_column_text(statement.get(), 0)) {
            text.assign(reinterpret_cast<const char*>(value),
                        static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), 0)));
        }
        return SQLITE_OK;
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int loadRows(sqlite3* db, PrefsMap& values) {
    SqliteStatement select;
    int code = prepareSqlite(db, kSelectAll, select);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        // A TEXT primary key admits NULL; such a row has no key the game could ask for.
        if (sqlite3_column_type(select.get(), 0) == SQLITE_NULL) continue;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const auto length = static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0));
        if (key == nullptr) return SQLITE_NOMEM;
        assignPref(values, std::string_view(key, length), toInt32(sqlite3_column_int64(select.get(), 1)));
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

Attempt connect(const std::filesystem::path& file, const SqliteOpenOptions& options) {
    Attempt attempt;
    // A file we may not write is refused before SQLite opens it: its read-only fallback would
    // leave new -wal and -shm files beside a database the game cannot save to.
    std::error_code missing;
    if (std::filesystem::exists(file, missing) && ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
        attempt.reason = "the file is read-only";
        return attempt;
    }
    SqliteDb& db = attempt.connection.db;
    int code = openSqlite(file, db);
    if (code != SQLITE_OK) return failed(code, db.get(), "cannot open the file");
    // Until the file has passed its checks, closing must not checkpoint: that would write the
    // write-ahead log into a file that may be damaged, and the log belongs in the backup as is.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const auto timeout = std::clamp<std::chrono::milliseconds::rep>(options.busyTimeout.count(), 0, INT_MAX);
    sqlite3_busy_timeout(db.get(), static_cast<int>(timeout));

    // The check comes first so that nothing is written into a damaged file.
    std::string check;
    code = pragmaText(db.get(), "PRAGMA quick_check(1)", check);
    if (code != SQLITE_OK) return failed(code, db.get(), "cannot check the file");
    // SQLite opens the file at its first read and quietly falls back to read-only mode when it
    // may not write; the game would then lose every commit, so this is an open failure.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        Attempt readOnly;
        readOnly.reason = "the file is read-only";
        return readOnly;
    }
    if (check != "ok") {
        // The report spans lines; the player sees it inside one sentence.
        std::replace(check.begin(), check.end(), '\n', ' ');
        return damaged("the integrity check failed: " + check);
    }

    std::string mode;
    code = pragmaText(db.get(), "PRAGMA journal_mode=WAL", mode);
    if (code != SQLITE_OK) return failed(code, db.get(), "cannot switch to WAL mode");
    code = execSqlite(db.get(), "PRAGMA synchronous=NORMAL");
    if (code != SQLITE_OK) return failed(code, db.get(), "cannot set synchronous mode");
    code = execSqlite(db.get(), kCreateTable);
    if (code != SQLITE_OK) return failed(code, db.get(), "cannot create the prefs table");

    attempt.connection.commitBusyTimeout = options.commitBusyTimeout;
    code = loadRows(db.get(), attempt.connection.values);
    // A plain SQLITE_ERROR here means the statement does not fit the table: a prefs table of some
    // other layout, which this store cannot use but must not destroy either.
    if (code == SQLITE_ERROR)
        return damaged("the prefs table has another layout: " + sqliteMessage(db.get(), code));
    if (code != SQLITE_OK) return failed(code, db.get(), "cannot read the saved values");
    code = prepareSqlite(db.get(), kUpsert, attempt.connection.upsert);
    if (code == SQLITE_ERROR)
        return damaged("the prefs table has another layout: " + sqliteMessage(db.get(), code));
    if (code != SQLITE_OK) return failed(code, db.get(), "cannot prepare the write statement");

    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    attempt.verdict = Verdict::Ready;
    return attempt;
}

Error openError(const std::filesystem::path& file, std::string_view reason) {
    return Error{"cannot use saved progress at " + file.string() + ": " + std::string(reason)};
}

}  // namespace

Result<SqliteOpenOutcome> SqlitePrefsStore::open(const std::filesystem::path& file,
                                                 SqliteOpenOptions options) {
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            return openError(file,
                             "cannot create folder " + file.parent_path().string() + ": " + error.message());
    }

    Attempt attempt = connect(file, options);
    std::string notice;
    if (attempt.verdict == Verdict::Damaged) {
        // Close the file before it is renamed.
        attempt.connection.upsert.reset();
        attempt.connection.db.reset();
        auto backup = moveCorruptAside(file, std::chrono::system_clock::now());
        if (!backup) return openError(file, attempt.reason + "; " + backup.error());
        notice = "Saved progress at " + file.string() + " could not be read (" + attempt.reason +
                 "). It was moved to " + backup.value().string() + " and a fresh save was started.";
        attempt = connect(file, options);
    }
    if (attempt.verdict != Verdict::Ready) return openError(file, attempt.reason);
    return SqliteOpenOutcome{std::make_unique<SqlitePrefsStore>(file, std::move(attempt.connection)),
                             std::move(notice)};
}

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file, Connection connection)
    : file_(std::move(file)),
      db_(std::move(connection.db)),
      upsert_(std::move(connection.upsert)),
      values_(std::move(connection.values)) {
    const auto timeout = std::clamp<std::chrono::milliseconds::rep>(connection.commitBusyTimeout.count(), 0, INT_MAX);
    sqlite3_busy_timeout(db_.get(), static_cast<int>(timeout));
}

std::int32_t SqlitePrefsStore::getInt(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool SqlitePrefsStore::hasKey(std::string_view key) const {
    return values_.contains(key);
}

void SqlitePrefsStore::setInt(std::string_view key, std::int32_t value) {
    assignPref(values_, key, value);
    assignPref(pending_, key, value);
}

Status SqlitePrefsStore::commit() {
    if (pending_.empty()) return {};
    sqlite3* db = db_.get();
    sqlite3_stmt* upsert = upsert_.get();

    // IMMEDIATE takes the write lock up front, so a lock held elsewhere fails here, after the busy
    // timeout, before any row is touched.
    int code = execSqlite(db, "BEGIN IMMEDIATE");
    const char* step = "cannot start the transaction";
    if (code == SQLITE_OK) {
        step = "cannot write a value";
        for (const auto& [key, value] : pending_) {
            sqlite3_reset(upsert);
            code = sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            if (code == SQLITE_OK) code = sqlite3_bind_int(upsert, 2, value);
            if (code == SQLITE_OK) code = sqlite3_step(upsert);
            if (code != SQLITE_DONE) break;
            code = SQLITE_OK;
        }
        sqlite3_reset(upsert);
        // The bound key points into pending_, which may change before the next commit.
        sqlite3_clear_bindings(upsert);
    }
    if (code == SQLITE_OK) {
        step = "cannot commit the transaction";
        code = execSqlite(db, "COMMIT");
    }
    if (code != SQLITE_OK) {
        std::string message =
            "cannot save progress to " + file_.string() + ": " + step + ": " + sqliteMessage(db, code);
        // SQLite may already have rolled back (e.g. on a full disk); otherwise the transaction
        // is still open and must go so that the retry starts clean.
        if (sqlite3_get_autocommit(db) == 0) (void)execSqlite(db, "ROLLBACK");
        return Error{std::move(message)};
    }
    pending_.clear();
    return {};
}

}  // namespace ck
