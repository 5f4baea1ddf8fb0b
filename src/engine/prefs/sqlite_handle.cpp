#include "engine/prefs/sqlite_handle.hpp"

#include <sqlite3.h>

#include <climits>

namespace ck {

// close_v2 rather than close: a statement that outlives its connection by mistake must not
// leave the file open with a failed close and no one to retry it.
void SqliteCloser::operator()(sqlite3* db) const noexcept {
    sqlite3_close_v2(db);
}

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const noexcept {
    sqlite3_finalize(statement);
}

int openSqlite(const std::filesystem::path& file, SqliteDb& db) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    if (db) sqlite3_extended_result_codes(db.get(), 1);
    return code;
}

int prepareSqlite(sqlite3* db, std::string_view sql, SqliteStatement& statement) {
    if (sql.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    statement.reset(raw);
    return code;
}

int execSqlite(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string sqliteMessage(sqlite3* db, int code) {
    if (db != nullptr && sqlite3_errcode(db) != SQLITE_OK) return sqlite3_errmsg(db);
    return sqlite3_errstr(code);
}

bool sqliteSaysDamaged(int code) noexcept {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace ck
