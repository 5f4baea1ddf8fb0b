/*
 * Exercises the SQLite store on real files: what a commit makes visible, what survives closing,
 * and how opening treats files it cannot use. Tests write through SqlitePrefsStore and inspect the
 * file through a separate connection, which sees committed rows but not values still pending in
 * the store. Two parameterized suites draw on case tables: damaged content must be moved aside and
 * replaced by an empty store with a notice, while a file that cannot be reached or locked must
 * give an error and stay untouched. Reopen checks rely on the earlier store being closed first, by
 * leaving its scope or by reset.
 */
#include "engine/prefs/sqlite_store.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "prefs_test_support.hpp"

namespace ck {
namespace {

using Rows = std::map<std::string, std::int64_t>;

// Short, so that lock tests fail fast; the game's default waits seconds.
const SqliteOpenOptions kQuickTimeout{std::chrono::milliseconds(50)};

// Finds main backup files, not their -wal and -shm companions, so one damaged database counts once
// however many files moved with it. Directory order is unspecified, so a caller that compares
// several results has to sort them.
std::vector<std::filesystem::path> backupsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // One folder deeper than exists, so every open also has to create its folder.
    std::filesystem::path file = dir / "saves" / "progress.db";

    // ASSERT macros need a void function, so a failed open is recorded with EXPECT and returned as
    // null, which the caller must check before use. The empty notice is part of the expectation:
    // this helper does not suit files that get moved aside.
    std::unique_ptr<SqlitePrefsStore> openStore() {
        auto opened = SqlitePrefsStore::open(file, kQuickTimeout);
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error());
        if (!opened.ok()) return nullptr;
        EXPECT_EQ(opened.value().notice, "");
        return std::move(opened.value().store);
    }
};

TEST_F(SqlitePrefsStoreTest, CreatesFolderAndTableInWalMode) {
    auto store = openStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(std::filesystem::is_regular_file(file));

    // WAL mode is recorded in the database file, so a connection that never asked for it still
    // reports "wal".
    const SqliteDb raw = test::rawConnection(file);
    SqliteStatement mode;
    ASSERT_EQ(prepareSqlite(raw.get(), "PRAGMA journal_mode", mode), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mode.get()), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0)), "wal");

    // name, declared type, not-null flag, primary-key position
    SqliteStatement columns;
    // The column name notnull is quoted because NOTNULL is also an SQLite operator.
    ASSERT_EQ(prepareSqlite(raw.get(), "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')",
                            columns),
              SQLITE_OK);
    std::vector<std::string> described;
    while (sqlite3_step(columns.get()) == SQLITE_ROW) {
        described.push_back(
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0))) + " " +
            reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1)) + " " +
            std::to_string(sqlite3_column_int(columns.get(), 2)) + " " +
            std::to_string(sqlite3_column_int(columns.get(), 3)));
    }
    // The key column shows 0 for not-null although it is the primary key: SQLite lets a
    // non-integer primary key hold NULL unless the table says otherwise.
    EXPECT_EQ(described, (std::vector<std::string>{"key TEXT 0 1", "value INTEGER 1 0"}));
}

TEST_F(SqlitePrefsStoreTest, FrameReachesTheFileOnlyAtCommitAndWhole) {
    auto store = openStore();
    ASSERT_NE(store, nullptr);

    store->setInt("_lockStage", 5);
    store->setInt("_starInStage4", 3);
    store->setInt("_bestMoveInStage4", 21);
    // The table already exists and is empty here; the three writes live in the store alone until
    // the commit.
    EXPECT_EQ(test::storedRows(file), Rows{});
    EXPECT_EQ(store->pendingCount(), 3u);
    ASSERT_TRUE(store->commit().ok());
    EXPECT_EQ(store->pendingCount(), 0u);
    EXPECT_EQ(test::storedRows(file),
              (Rows{{"_lockStage", 5}, {"_starInStage4", 3}, {"_bestMoveInStage4", 21}}));

    // The next frame updates one key and adds one; the file keeps the last frame until commit.
    store->setInt("_bestMoveInStage4", 19);
    store->setInt("_gold", 100);
    EXPECT_EQ(test::storedRows(file),
              (Rows{{"_lockStage", 5}, {"_starInStage4", 3}, {"_bestMoveInStage4", 21}}));
    ASSERT_TRUE(store->commit().ok());
    EXPECT_EQ(test::storedRows(file),
              (Rows{{"_lockStage", 5}, {"_starInStage4", 3}, {"_bestMoveInStage4", 19}, {"_gold", 100}}));
}

TEST_F(SqlitePrefsStoreTest, CommittedValuesSurviveReopenAndPendingOnesDoNot) {
    {
        auto store = openStore();
        ASSERT_NE(store, nullptr);
        store->setInt("_gold", std::numeric_limits<std::int32_t>::max());
        store->setInt("_lockStage", std::numeric_limits<std::int32_t>::min());
        store->setInt("_title", 0);
        store->setInt("", -5);
        ASSERT_TRUE(store->commit().ok());
        // Half a frame: destroyed before its commit, so none of it may reach the file.
        store->setInt("_gold", 1);
        // This key was never committed, so after the reopen it must be absent altogether, whereas
        // _gold must fall back to its committed value.
        store->setInt("_numberHint", 4);
    }
    auto store = openStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("_gold"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->getInt("_lockStage"), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(store->hasKey("_title"));
    EXPECT_EQ(store->getInt(""), -5);
    EXPECT_FALSE(store->hasKey("_numberHint"));
    EXPECT_EQ(store->pendingCount(), 0u);
}

TEST_F(SqlitePrefsStoreTest, HandEditedRowsLoadWithoutHarm) {
    // SQLite creates a missing file but not a missing folder, and here the raw connection comes
    // before the store that would otherwise create it.
    std::filesystem::create_directories(file.parent_path());
    {
        const SqliteDb raw = test::rawConnection(file);
        test::rawExec(raw.get(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        // 1099511627776 is 2 to the power 40, whose low 32 bits are all zero: a plain narrowing
        // would read 0, so the checks below show that values are clamped to the nearest 32-bit
        // limit. 'loud' stays text in an INTEGER column because SQLite types are only a
        // preference, and it must read as 0. The valid _music row comes last, to show that odd
        // rows before it do not end the load.
        test::rawExec(raw.get(),
                      "INSERT INTO prefs VALUES('_gold', 1099511627776), ('_lockStage', -1099511627776), "
                      "('_sound', 'loud'), (NULL, 9), ('_music', 1)");
    }
    auto store = openStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("_gold"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->getInt("_lockStage"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->getInt("_sound"), 0);
    EXPECT_EQ(store->getInt("_music"), 1);
    // Loading rewrites nothing: a hand edit stays in the file until the game writes that key.
    EXPECT_EQ(test::storedRows(file).at("_gold"), 1099511627776);
}

TEST_F(SqlitePrefsStoreTest, CommitBlockedByAnotherWriterKeepsValuesForTheNextCommit) {
    auto store = openStore();
    ASSERT_NE(store, nullptr);
    store->setInt("_gold", 10);
    ASSERT_TRUE(store->commit().ok());

    const SqliteDb other = test::rawConnection(file);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // block nobody. In WAL mode readers can still get in, so only the store's commit is held up.
    test::rawExec(other.get(), "BEGIN IMMEDIATE");
    store->setInt("_gold", 40);
    store->setInt("_numberBoom", 2);
    const Status blocked = store->commit();
    ASSERT_FALSE(blocked.ok());
    EXPECT_NE(blocked.error().find("locked"), std::string::npos) << blocked.error();
    // The store keeps answering with the newest value although the file still holds 10, so the
    // running game does not see its progress jump back.
    EXPECT_EQ(store->getInt("_gold"), 40);
    EXPECT_EQ(store->pendingCount(), 2u);
    // Ends the other transaction and frees the write lock; without this the retry below would time
    // out as well.
    test::rawExec(other.get(), "ROLLBACK");
    EXPECT_EQ(test::storedRows(file), (Rows{{"_gold", 10}}));

    // A write between the failed commit and the retry is part of what lands.
    store->setInt("_numberBoom", 3);
    // The retry writes the pending values as they are now: _gold 40 from before the failure, and
    // _numberBoom 3, which replaced the 2 of the failed attempt.
    ASSERT_TRUE(store->commit().ok());
    EXPECT_EQ(store->pendingCount(), 0u);
    EXPECT_EQ(test::storedRows(file), (Rows{{"_gold", 40}, {"_numberBoom", 3}}));
}

using Texts = std::map<std::string, std::string>;

TEST_F(SqlitePrefsStoreTest, TextsAndIntegersOfAFrameLandInOneTransaction) {
    auto store = openStore();
    ASSERT_NE(store, nullptr);
    // This first commit puts the text row in place. The trigger below fires on UPDATE, so it would
    // not stop a key that is being inserted for the first time.
    store->setInt("_bestMoveInStage3", 30);
    store->setText("_bestRunInStage3", "old");
    ASSERT_TRUE(store->commit().ok());

    // The text table refuses writes: the integer written in the same frame must not land either.
    const SqliteDb other = test::rawConnection(file);
    // RAISE(ABORT) undoes the failing statement but leaves the surrounding transaction open. The
    // integer can therefore vanish only if the store itself rolls back the whole frame. The
    // trigger is part of the stored schema, so it also acts on the store's own connection.
    test::rawExec(
        other.get(),
        "CREATE TRIGGER refuse BEFORE UPDATE ON prefs_text BEGIN SELECT RAISE(ABORT, 'refused'); END");
    store->setInt("_bestMoveInStage3", 21);
    store->setText("_bestRunInStage3", "rrUUl");
    const Status refused = store->commit();
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("refused"), std::string::npos) << refused.error();
    EXPECT_EQ(test::storedRows(file), (Rows{{"_bestMoveInStage3", 30}}));
    EXPECT_EQ(test::storedTexts(file), (Texts{{"_bestRunInStage3", "old"}}));
    // Both writes count as pending again, not just the text that was refused; otherwise the
    // integer would be lost on the next commit.
    EXPECT_EQ(store->pendingCount(), 2u);

    test::rawExec(other.get(), "DROP TRIGGER refuse");
    ASSERT_TRUE(store->commit().ok());
    EXPECT_EQ(test::storedRows(file), (Rows{{"_bestMoveInStage3", 21}}));
    EXPECT_EQ(test::storedTexts(file), (Texts{{"_bestRunInStage3", "rrUUl"}}));

    // An erase is a write of the frame like any other.
    store->eraseText("_bestRunInStage3");
    store->setInt("_bestMoveInStage3", 0);
    ASSERT_TRUE(store->commit().ok());
    EXPECT_EQ(test::storedTexts(file), Texts{});
    EXPECT_EQ(test::storedRows(file), (Rows{{"_bestMoveInStage3", 0}}));
}

TEST_F(SqlitePrefsStoreTest, FileFromBeforeTheTextTableGetsItAndKeepsItsValues) {
    std::filesystem::create_directories(file.parent_path());
    {
        // Builds a file with the integer table alone. The block closes the raw connection before
        // the store opens the file.
        const SqliteDb raw = test::rawConnection(file);
        test::rawExec(raw.get(), "PRAGMA journal_mode=WAL");
        test::rawExec(raw.get(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        test::rawExec(raw.get(), "INSERT INTO prefs VALUES('_lockStage', 7), ('_bestMoveInStage2', 44)");
    }
    {
        auto store = openStore();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("_lockStage"), 7);
        // The text table has to exist by now but starts empty, so nothing is made up for stages
        // that already have a best move count.
        EXPECT_EQ(store->getText("_bestRunInStage2"), std::nullopt);
        store->setText("_bestRunInStage2", "dLLu");
        ASSERT_TRUE(store->commit().ok());
    }
    auto store = openStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getText("_bestRunInStage2"), "dLLu");
    EXPECT_EQ(test::storedRows(file), (Rows{{"_lockStage", 7}, {"_bestMoveInStage2", 44}}));
}

// A real database whose second page has been overwritten: the header is fine, the tree is not.
std::string databaseWithBrokenTree(const std::filesystem::path& scratch) {
    {
        const SqliteDb raw = test::rawConnection(scratch);
        test::rawExec(raw.get(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        // The recursion yields i from 0 to 999, so 1000 rows named _starInStage0 to
        // _starInStage999 with values 0 to 3. That many rows spread over several pages, which
        // gives the overwrite below a real page to hit.
        test::rawExec(raw.get(),
                      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
                      "INSERT INTO prefs SELECT '_starInStage' || i, i % 4 FROM n");
    }
    // Read only after the block above has closed the connection, so that the bytes are those of a
    // finished database.
    std::string bytes = test::readBytes(scratch);
    std::filesystem::remove(scratch);
    const std::size_t pageSize = 4096;
    EXPECT_GT(bytes.size(), 3 * pageSize);
    // With 4096-byte pages this covers offsets 4096 to 8191. The first page, with the file header
    // and the schema, stays intact, so the file still passes for a database and the damage has to
    // be found by checking its structure.
    for (std::size_t i = pageSize; i < 2 * pageSize && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xA5);
    return bytes;
}

// A database whose table of that name has columns the store does not know.
std::string databaseWithForeignTable(const std::filesystem::path& scratch, const char* table) {
    {
        const SqliteDb raw = test::rawConnection(scratch);
        // The table name is pasted into the SQL unquoted, so it must be a plain identifier; the
        // cases below pass prefs and prefs_text. The result is a sound database, and only its
        // column layout rules it out.
        test::rawExec(raw.get(), (std::string("CREATE TABLE ") + table + "(name TEXT, amount REAL)").c_str());
        test::rawExec(raw.get(), (std::string("INSERT INTO ") + table + " VALUES('_gold', 1.5)").c_str());
    }
    std::string bytes = test::readBytes(scratch);
    std::filesystem::remove(scratch);
    return bytes;
}

// One kind of damaged content. The function returns the bytes to plant and may use the scratch
// path to build them, but must remove that file again, as both database builders do.
struct DamageCase {
    const char* name;
    std::function<std::string(const std::filesystem::path& scratch)> bytes;
    const char* reason;  // part of the notice that says what was wrong
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the type. Without it a failure message would show the struct as raw bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

class SqliteDamagedFile : public ::testing::TestWithParam<DamageCase> {
protected:
    test::TempDir dir;
    std::filesystem::path file = dir / "progress.db";
};

TEST_P(SqliteDamagedFile, IsMovedAsideWithItsLogAndAFreshStoreStarts) {
    const std::string old = GetParam().bytes(dir / "scratch.db");
    ASSERT_FALSE(old.empty());
    test::writeBytes(file, old);
    auto wal = file;
    wal += "-wal";
    // Not a valid log, just recognizable bytes: the test asks whether the companion travels with
    // its database unchanged.
    test::writeBytes(wal, "left-over log");

    auto opened = SqlitePrefsStore::open(file, kQuickTimeout);
    ASSERT_TRUE(opened.ok()) << opened.error();
    const auto backups = backupsIn(dir.path());
    ASSERT_EQ(backups.size(), 1u);
    // The backup must equal the planted bytes exactly, so examining the file may not alter it
    // before the move.
    EXPECT_EQ(test::readBytes(backups[0]), old);
    auto backupWal = backups[0];
    backupWal += "-wal";
    EXPECT_EQ(test::readBytes(backupWal), "left-over log");
    // The notice has to carry both the backup path and the reason, with the path after the first
    // ": ". If that separator were missing, find would return npos, the last check would cover the
    // whole text, and the slashes of the path would fail it.
    const std::string& notice = opened.value().notice;
    EXPECT_NE(notice.find(backups[0].string()), std::string::npos) << notice;
    EXPECT_NE(notice.find(GetParam().reason), std::string::npos) << notice;
    // The player reads the words before ": " as the notice's large line; a path there shrinks it
    // past reading.
    EXPECT_EQ(notice.substr(0, notice.find(": ")).find('/'), std::string::npos) << notice;

    auto& store = *opened.value().store;
    // The two keys come from the planted databases, _gold from the foreign tables and
    // _starInStage1 from the broken tree; neither may leak into the fresh store.
    EXPECT_FALSE(store.hasKey("_gold"));
    EXPECT_FALSE(store.hasKey("_starInStage1"));
    store.setInt("_gold", 7);
    ASSERT_TRUE(store.commit().ok());
    // Closes the fresh store, so the next open has to read the value 7 from the file. That open
    // must also be quiet and add no second backup.
    opened.value().store.reset();

    auto again = SqlitePrefsStore::open(file, kQuickTimeout);
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(again.value().notice, "");
    EXPECT_EQ(again.value().store->getInt("_gold"), 7);
    EXPECT_EQ(backupsIn(dir.path()).size(), 1u);
}

// Each reason is matched as a part of the notice. The nine bytes of ShortTextFile do not even fill
// SQLite's 100-byte file header, and must still be reported as not a database, like the longer
// garbage.
const DamageCase kDamageCases[] = {
    {"Garbage", [](const auto&) { return std::string(8192, 'x'); }, "not a database"},
    {"ShortTextFile", [](const auto&) { return std::string("gold=100\n"); }, "not a database"},
    {"BrokenTree", databaseWithBrokenTree, "integrity check failed"},
    {"ForeignPrefsTable", [](const auto& scratch) { return databaseWithForeignTable(scratch, "prefs"); },
     "another layout"},
    {"ForeignTextTable", [](const auto& scratch) { return databaseWithForeignTable(scratch, "prefs_text"); },
     "another layout"},
};
// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SqliteDamagedFile, ::testing::ValuesIn(kDamageCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SqliteDamagedFileRepeat, SecondDamageKeepsTheFirstBackup) {
    test::TempDir dir;
    const auto file = dir / "progress.db";
    for (const char* bytes :
         {"first damage, long enough to be looked at", "second damage, also long enough"}) {
        // Overwrites whatever is there: nothing in the first round, the healthy database left by
        // the first open in the second. That store was closed when its round ended.
        test::writeBytes(file, std::string(bytes) + std::string(600, '.'));
        auto opened = SqlitePrefsStore::open(file, kQuickTimeout);
        ASSERT_TRUE(opened.ok()) << opened.error();
        EXPECT_NE(opened.value().notice, "");
    }
    std::vector<std::string> kept;
    // The backup names depend on the clock, so the files are told apart by their first five bytes,
    // "first" and "secon", and sorted because the folder lists them in no fixed order.
    for (const auto& backup : backupsIn(dir.path())) kept.push_back(test::readBytes(backup).substr(0, 5));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "secon"}));
}

// Every file under a folder with a digest of its bytes, to show that a failed open changed nothing.
std::map<std::string, std::size_t> snapshot(const std::filesystem::path& folder) {
    // Folders are entered with digest 0, so an added or removed folder shows up too. Permissions
    // are not recorded. The digests are compared only within one run, which is all that std::hash
    // promises to keep stable.
    std::map<std::string, std::size_t> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const auto relative = std::filesystem::relative(entry.path(), folder).string();
        files[relative] =
            entry.is_regular_file() ? std::hash<std::string>{}(test::readBytes(entry.path())) : 0;
    }
    return files;
}

// Leaves a healthy database with one committed value. The store is closed on return, so a case
// starts without a connection left over from here.
std::filesystem::path savedDatabase(const std::filesystem::path& file) {
    auto opened = SqlitePrefsStore::open(file, kQuickTimeout);
    EXPECT_TRUE(opened.ok());
    if (opened.ok()) {
        opened.value().store->setInt("_gold", 250);
        EXPECT_TRUE(opened.value().store->commit().ok());
    }
    return file;
}

// One situation in which opening must fail. Set needsPermissions when the failure depends on file
// permissions, which do not bind root.
struct UnusableCase {
    const char* name;
    // Builds the situation under `folder` and returns the path to open; whatever must stay open
    // during the attempt (another process's connection) goes into `held`.
    std::function<std::filesystem::path(const std::filesystem::path& folder, std::vector<SqliteDb>& held)>
        setUp;
    const char* reason;  // part of the error that says what was wrong
    bool needsPermissions = false;
};

void PrintTo(const UnusableCase& unusable, std::ostream* out) {
    *out << unusable.name;
}

class SqliteUnusableFile : public ::testing::TestWithParam<UnusableCase> {
protected:
    test::TempDir dir;
};

TEST_P(SqliteUnusableFile, IsAnErrorAndLeavesEverythingAsItWas) {
    // The case gets a folder of its own inside the scratch folder, because the guard may change
    // the owner of the folder it is given. The snapshots cover the scratch folder as a whole, so a
    // file dropped beside the case is noticed as well.
    const auto folder = dir / "case";
    std::filesystem::create_directories(folder);
    // Lives until the test ends, so a held connection keeps its lock through the open and the
    // second snapshot.
    std::vector<SqliteDb> held;
    const auto file = GetParam().setUp(folder, held);
    const auto before = snapshot(dir.path());

    // Declared outside the block so that the result outlives the guard: the open runs with reduced
    // rights, while the checks and the second snapshot run as the original user again.
    std::optional<Result<SqliteOpenOutcome>> opened;
    {
        std::optional<test::ActAsUnprivileged> guard;
        if (GetParam().needsPermissions) {
            // Comes after the set-up, which needs the original rights to build its files. A skip
            // leaves through the guard's destructor, so the user is restored in that case too.
            guard.emplace(folder);
            if (!guard->permissionsApply()) GTEST_SKIP() << "permissions cannot be made to apply here";
        }
        opened.emplace(SqlitePrefsStore::open(file, kQuickTimeout));
    }
    ASSERT_FALSE(opened->ok());
    const std::string& error = opened->error();
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_EQ(snapshot(dir.path()), before);
}

const UnusableCase kUnusableCases[] = {
    {"ReadOnlyFolder",
     [](const auto& folder, auto&) {
         // Read and enter for owner, group and others, write for none: the folder can be listed,
         // but no database can be created in it.
         std::filesystem::permissions(
             folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                         std::filesystem::perms::group_read | std::filesystem::perms::others_read |
                         std::filesystem::perms::group_exec | std::filesystem::perms::others_exec);
         return folder / "progress.db";
     },
     "unable to open", true},
    {"ReadOnlyFile",
     [](const auto& folder, auto&) {
         const auto file = savedDatabase(folder / "progress.db");
         // The file keeps its original owner when the guard switches users, so others need the
         // read bit; without it the open would fail for being unreadable instead of unwritable.
         std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                                std::filesystem::perms::group_read |
                                                std::filesystem::perms::others_read);
         return file;
     },
     "read-only", true},
    {"ParentIsAFile",
     [](const auto& folder, auto&) {
         // A plain file stands where the store needs a folder, so creating the parent of
         // progress.db has to fail.
         test::writeBytes(folder / "saves", "not a folder");
         return folder / "saves" / "progress.db";
     },
     "cannot create folder"},
    {"PathIsAFolder",
     [](const auto& folder, auto&) {
         std::filesystem::create_directories(folder / "progress.db");
         return folder / "progress.db";
     },
     "unable to open"},
    {"LockedByAnotherProcess",
     [](const auto& folder, auto& held) {
         const auto file = savedDatabase(folder / "progress.db");
         held.push_back(test::rawConnection(file));
         // In WAL mode an exclusive transaction alone would still let other connections read. The
         // exclusive locking mode keeps them out as well, so the open fails once its 50
         // milliseconds have run out.
         test::rawExec(held.back().get(), "PRAGMA locking_mode=EXCLUSIVE");
         test::rawExec(held.back().get(), "BEGIN EXCLUSIVE");
         return file;
     },
     "locked"},
};
INSTANTIATE_TEST_SUITE_P(Cases, SqliteUnusableFile, ::testing::ValuesIn(kUnusableCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace ck
