// Owning handles for SQLite connections and prepared statements, and the few calls on them that
// the prefs store needs. Every function returns the SQLite result code (extended codes are on for
// connections opened here); messages come from sqliteMessage().
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace ck {

struct SqliteCloser {
    void operator()(sqlite3* db) const noexcept;
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept;
};

using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// Opens (creating if missing) a read-write connection. `db` is set even on failure, so the
// message can still be read from it; it is closed when `db` goes.
[[nodiscard]] int openSqlite(const std::filesystem::path& file, SqliteDb& db);
[[nodiscard]] int prepareSqlite(sqlite3* db, std::string_view sql, SqliteStatement& statement);
// Runs statements that return no rows the caller needs.
[[nodiscard]] int execSqlite(sqlite3* db, const char* sql);

// The connection's last error, or the generic text of `code` when there is no connection.
[[nodiscard]] std::string sqliteMessage(sqlite3* db, int code);
// SQLITE_CORRUPT or SQLITE_NOTADB, in any extended form: the bytes are not a usable database,
// as opposed to a database we merely cannot reach right now (locked, read-only, disk full).
[[nodiscard]] bool sqliteSaysDamaged(int code) noexcept;

}  // namespace ck
