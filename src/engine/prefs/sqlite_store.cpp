#include "engine/prefs/sqlite_store.hpp"

#include <fcntl.h>
#include <time.h>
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
    SqliteStatement upsertText;
    SqliteStatement eraseText;
    PrefsMap values;
    PrefsTextMap texts;
};

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr std::string_view kSelectAll = "SELECT key, value FROM prefs";
constexpr std::string_view kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kCreateTextTable =
    "CREATE TABLE IF NOT EXISTS prefs_text(key TEXT PRIMARY KEY, value TEXT NOT NULL)";
constexpr std::string_view kSelectAllTexts = "SELECT key, value FROM prefs_text";
constexpr std::string_view kUpsertText =
    "INSERT INTO prefs_text(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr std::string_view kEraseText = "DELETE FROM prefs_text WHERE key = ?1";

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

std::string_view columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Runs a two-column SELECT and hands each row whose key is not NULL to `take`: a TEXT primary key
// admits NULL, and such a row has no key the game could ask for.
template <typename Take>
int loadRows(sqlite3* db, std::string_view sql, Take take) {
    SqliteStatement select;
    int code = prepareSqlite(db, sql, select);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(select.get(), 0) == SQLITE_NULL) continue;
        const std::string_view key = columnText(select.get(), 0);
        if (key.data() == nullptr) return SQLITE_NOMEM;
        take(key, select.get());
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int loadValues(sqlite3* db, PrefsMap& values) {
    return loadRows(db, kSelectAll, [&values](std::string_view key, sqlite3_stmt* row) {
        assignPref(values, key, toInt32(sqlite3_column_int64(row, 1)));
    });
}

int loadTexts(sqlite3* db, PrefsTextMap& texts) {
    return loadRows(db, kSelectAllTexts, [&texts](std::string_view key, sqlite3_stmt* row) {
        assignPref(texts, key, std::string(columnText(row, 1)));
    });
}

int tableExists(sqlite3* db, const char* name, bool& exists) {
    SqliteStatement query;
    int code = prepareSqlite(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", query);
    if (code != SQLITE_OK) return code;
    code = sqlite3_bind_text(query.get(), 1, name, -1, SQLITE_STATIC);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(query.get());
    exists = code == SQLITE_ROW;
    return code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code;
}

// A plain SQLITE_ERROR while reading or preparing means the statement does not fit the table: a
// table of some other layout, which this store cannot use but must not destroy either.
Attempt layoutOrFailure(int code, sqlite3* db, std::string_view what) {
    if (code == SQLITE_ERROR) return damaged("a table has another layout: " + sqliteMessage(db, code));
    return failed(code, db, what);
}

Attempt connect(const std::filesystem::path& file, const SqliteOpenOptions& options) {
    Attempt attempt;
    // A file we may not write is refused before SQLite opens it: its read-only fallback would
    // leave new -wal and -shm files beside a database the game cannot save to.
    std::error_code missing;
    if (std::filesystem::exists(file, missing) &&
        ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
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

    attempt.connection.commitBusyTimeout = options.commitBusyTimeout;
    SqlitePrefsStore::Connection& c = attempt.connection;
    // The tables there are read before a missing one is made, so that a file found to be of some
    // other layout gets nothing new written into it before it is moved aside.
    bool hasValues = false;
    bool hasTexts = false;
    code = tableExists(db.get(), "prefs", hasValues);
    if (code == SQLITE_OK) code = tableExists(db.get(), "prefs_text", hasTexts);
    if (code != SQLITE_OK) return failed(code, db.get(), "cannot read the list of tables");
    if (hasValues) code = loadValues(db.get(), c.values);
    if (code == SQLITE_OK && hasTexts) code = loadTexts(db.get(), c.texts);
    if (code != SQLITE_OK) return layoutOrFailure(code, db.get(), "cannot read the saved values");
    code = execSqlite(db.get(), kCreateTable);
    if (code != SQLITE_OK) return failed(code, db.get(), "cannot create the prefs table");
    code = execSqlite(db.get(), kCreateTextTable);
    if (code != SQLITE_OK) return failed(code, db.get(), "cannot create the text table");
    code = prepareSqlite(db.get(), kUpsert, c.upsert);
    if (code == SQLITE_OK) code = prepareSqlite(db.get(), kUpsertText, c.upsertText);
    if (code == SQLITE_OK) code = prepareSqlite(db.get(), kEraseText, c.eraseText);
    if (code != SQLITE_OK) return layoutOrFailure(code, db.get(), "cannot prepare the write statements");

    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    attempt.verdict = Verdict::Ready;
    return attempt;
}

Error openError(const std::filesystem::path& file, std::string_view reason) {
    return Error{"cannot use saved progress at " + file.string() + ": " + std::string(reason)};
}

}  // namespace

void SqlitePrefsStore::readEnvironmentAhead() {
    (void)sqlite3_initialize();  // its Unix layer reads TMPDIR here, once
    ::tzset();                   // localtime_r reads TZ only before the first tzset
}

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
        attempt.connection.upsertText.reset();
        attempt.connection.eraseText.reset();
        attempt.connection.db.reset();
        auto backup = moveCorruptAside(file, std::chrono::system_clock::now());
        if (!backup) return openError(file, attempt.reason + "; " + backup.error());
        // Said headline first: on screen the words before ": " are the large line, and the
        // paths after it may have to shrink to fit.
        notice = "Saved progress could not be read: it was moved to " + backup.value().string() +
                 " and a fresh save was started (" + attempt.reason + ")";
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
      upsertText_(std::move(connection.upsertText)),
      eraseText_(std::move(connection.eraseText)),
      values_(std::move(connection.values)),
      texts_(std::move(connection.texts)) {
    const auto timeout =
        std::clamp<std::chrono::milliseconds::rep>(connection.commitBusyTimeout.count(), 0, INT_MAX);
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

std::optional<std::string> SqlitePrefsStore::getText(std::string_view key) const {
    return findText(texts_, key);
}

void SqlitePrefsStore::setText(std::string_view key, std::string_view text) {
    assignPref(texts_, key, std::string(text));
    assignPref(pendingTexts_, key, std::optional<std::string>(text));
}

void SqlitePrefsStore::eraseText(std::string_view key) {
    if (const auto it = texts_.find(key); it != texts_.end()) texts_.erase(it);
    assignPref(pendingTexts_, key, std::optional<std::string>());
}

namespace {

// Binds the key and, unless absent, the value, then runs the statement once; SQLITE_DONE is success.
// The bindings point into the caller's maps, which may change before the statement runs again, so
// they are cleared before returning.
template <typename Bind>
int runWrite(sqlite3_stmt* statement, std::string_view key, Bind bindValue) {
    sqlite3_reset(statement);
    int code = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (code == SQLITE_OK) code = bindValue(statement);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int bindNothing(sqlite3_stmt*) {
    return SQLITE_OK;
}

}  // namespace

Status SqlitePrefsStore::commit() {
    if (pending_.empty() && pendingTexts_.empty()) return {};
    sqlite3* db = db_.get();

    // IMMEDIATE takes the write lock up front, so a lock held elsewhere fails here, after the busy
    // timeout, before any row is touched.
    int code = execSqlite(db, "BEGIN IMMEDIATE");
    const char* step = "cannot start the transaction";
    if (code == SQLITE_OK) {
        step = "cannot write a value";
        for (const auto& entry : pending_) {
            const std::int32_t value = entry.second;
            code = runWrite(upsert_.get(), entry.first,
                            [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 2, value); });
            if (code != SQLITE_OK) break;
        }
    }
    if (code == SQLITE_OK) {
        step = "cannot write a text";
        for (const auto& entry : pendingTexts_) {
            const std::optional<std::string>& text = entry.second;
            if (text) {
                code = runWrite(upsertText_.get(), entry.first, [&text](sqlite3_stmt* s) {
                    return sqlite3_bind_text64(s, 2, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
                });
            } else {
                code = runWrite(eraseText_.get(), entry.first, bindNothing);
            }
            if (code != SQLITE_OK) break;
        }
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
    pendingTexts_.clear();
    return {};
}

}  // namespace ck
