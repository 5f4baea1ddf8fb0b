/*
 * Checks how saved progress moves from an older set of stages to the current one: stages with an
 * unchanged fingerprint keep their records, the others go back to their starting values, and gold,
 * items and unlocks stay. The fixture copies a player's database to a temporary folder, and tests
 * open it again to see what was really committed, as a restart would. Other tests use memory
 * stores for cases where nothing may be migrated. The last ones check the text form of the
 * fingerprint lists and that the shipped list fits the shipped stages.
 */
#include "game/progress/level_set_migration.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/assets/text_assets.hpp"
#include "engine/prefs/memory_store.hpp"
#include "engine/prefs/prefs_test_support.hpp"
#include "engine/prefs/sqlite_store.hpp"
#include "game/progress/best_run.hpp"

namespace ck {
namespace {

const std::filesystem::path kSource = CK_SOURCE_DIR;

// The list of an older set as the game ships it; nothing when it is missing or damaged.
std::optional<std::vector<std::uint64_t>> shippedList(std::int32_t set) {
    // A missing file and a damaged one both give an empty result. That is also how an unknown set
    // is reported to the migration, so this function can be passed directly as fingerprintsOfSet.
    std::ifstream in(kSource / "assets" / levelSetFingerprintsPath(set));
    if (!in) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto parsed = parseFingerprints(text);
    if (!parsed.ok()) return std::nullopt;
    return std::move(parsed).value();
}

// The fixture is a player's progress on set 2 (made by fixtures/make_set2_progress.py): stages 1
// and 3 solved in the fewest moves, stage 2 with two extra steps, three stages unlocked, 70 gold,
// 6 bombs, 3 teleports, 1 hint.
class LevelSetMigrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(kSource / "tests/game/progress/fixtures/set2_progress.db", file_);
        old_ = shippedList(2).value_or(std::vector<std::uint64_t>{});
        // A failed ASSERT in SetUp keeps the test body from running, so a missing list stops here
        // instead of giving misleading results later.
        ASSERT_EQ(old_.size(), 1000u);
        // The new set keeps stages 1 and 3 (indices 0 and 2) and changes the rest.
        current_ = old_;
        for (std::size_t i = 0; i < current_.size(); ++i) {
            // XOR with a number other than zero changes any value, so exactly 998 of the 1000
            // fingerprints differ from the old set.
            if (i != 0 && i != 2) current_[i] ^= 0x5a5a;
        }
    }

    // Every call opens the file anew. A store opened this way sees what was committed, not the
    // writes still pending in another store.
    std::unique_ptr<SqlitePrefsStore> open() {
        auto opened = SqlitePrefsStore::open(file_);
        EXPECT_TRUE(opened.ok());
        EXPECT_TRUE(opened.value().notice.empty());
        return std::move(opened.value().store);
    }

    // The lambdas read old_ and current_ through this when they are called, so the result must not
    // outlive the fixture. A test that does not care which stages lose their extras passes no
    // vector.
    LevelSetInputs inputs(std::vector<std::int32_t>* extrasReset = nullptr) {
        return {.currentSet = 3,
                .currentFingerprints = [this] { return current_; },
                .fingerprintsOfSet = [this](std::int32_t set) -> std::optional<std::vector<std::uint64_t>> {
                    // The saved file has no "_levelSet" entry and is taken to be on set 2, so that
                    // is the one list the migration has to ask for here.
                    if (set == 2) return old_;
                    return std::nullopt;
                },
                .keys = shippedStageRecordKeys(),
                .resetStageExtras =
                    [extrasReset](std::int32_t stage) {
                        if (extrasReset) extrasReset->push_back(stage);
                    }};
    }

    static std::map<std::string, std::int32_t> records(const PrefsStore& store) {
        std::map<std::string, std::int32_t> values;
        // A sample to compare as a whole: the values that must stay, the stages at indices 0 and 2
        // that are kept, and two changed ones, index 1 with records and index 3 without.
        for (const char* key :
             {"_lockStage", "_gold", "_numberBoom", "_numberTele", "_numberHint", "_starInStage0",
              "_bestMoveInStage0", "_bestPushInStage0", "_starInStage1", "_bestMoveInStage1",
              "_bestPushInStage1", "_starInStage2", "_bestMoveInStage2", "_bestPushInStage2", "_starInStage3",
              "_bestMoveInStage3", "_levelSet"}) {
            values[key] = store.getInt(key);
        }
        return values;
    }

    // Members are initialised in this order and destroyed in reverse, so dir_ must stay above
    // file_, which is built from it.
    test::TempDir dir_;
    std::filesystem::path file_ = dir_ / "progress.db";
    std::vector<std::uint64_t> old_, current_;
};

TEST_F(LevelSetMigrationTest, KeepsUnlocksGoldItemsAndUnchangedStagesAndResetsChangedOnes) {
    // The temporary store lives until the end of this statement, so the file is closed again
    // before the migration opens it.
    const std::map<std::string, std::int32_t> before = records(*open());
    ASSERT_EQ(before.at("_lockStage"), 3);
    ASSERT_EQ(before.at("_starInStage1"), 2);
    ASSERT_EQ(before.at("_bestMoveInStage1"), 5);
    ASSERT_EQ(before.at("_gold"), 70);

    std::vector<std::int32_t> extras;
    {
        auto store = open();
        const auto migrated = migrateLevelSet(*store, inputs(&extras));
        ASSERT_TRUE(migrated.ok()) << migrated.error();
        ASSERT_TRUE(migrated.value().has_value());
        EXPECT_EQ(migrated.value()->fromSet, 2);
        // 1000 stages less the two unchanged ones. Stages that the player has not solved are reset
        // as well.
        EXPECT_EQ(migrated.value()->resetStages.size(), 998u);
        EXPECT_EQ(store->pendingCount(), 0u) << "the migration is committed at once";
    }
    std::map<std::string, std::int32_t> expected = before;
    // Only index 1 needs new expectations. Index 3 is reset too, but an unsolved stage already
    // holds the starting values.
    expected["_starInStage1"] = 1;
    expected["_bestMoveInStage1"] = 0;
    expected["_bestPushInStage1"] = 0;
    expected["_levelSet"] = 3;
    EXPECT_EQ(records(*open()), expected);
    EXPECT_EQ(extras.size(), 998u);
    EXPECT_EQ(extras.front(), 1);
    // Index 2 is the second stage that kept its layout, so it must not be reported for a reset of
    // its extras.
    EXPECT_EQ(std::count(extras.begin(), extras.end(), 2), 0);
}

// Saved best runs live in the same file; the one of a changed stage goes in the same commit.
TEST_F(LevelSetMigrationTest, TheBestRunOfAChangedStageGoesAndThatOfAnUnchangedOneStays) {
    {
        auto store = open();
        store->setText(bestRunKey(0), "rdL");
        store->setText(bestRunKey(1), "rlrrU");
        ASSERT_TRUE(store->commit().ok());
    }
    {
        auto store = open();
        LevelSetInputs withRuns = inputs();
        PrefsStore* target = store.get();
        // deleteBestRun works on the very store that is being migrated, so its erasures wait with
        // the other writes and reach the file in the same commit. With a second store they could
        // be saved without the migration, or the other way round.
        withRuns.resetStageExtras = [target](std::int32_t stage) { deleteBestRun(*target, stage); };
        ASSERT_TRUE(migrateLevelSet(*store, withRuns).ok());
    }
    auto store = open();
    EXPECT_EQ(store->getText(bestRunKey(0)), std::optional<std::string>("rdL"));
    EXPECT_FALSE(store->getText(bestRunKey(1)).has_value());
}

TEST_F(LevelSetMigrationTest, RunsOnceAndALaterRecordSurvivesTheNextStart) {
    {
        auto store = open();
        ASSERT_TRUE(migrateLevelSet(*store, inputs()).ok());
        // 3 stars differ from the 1 that a reset writes, so a second migration would be noticed.
        store->setInt("_starInStage1", 3);  // the player solves the new stage 2
        ASSERT_TRUE(store->commit().ok());
    }
    auto store = open();
    const auto again = migrateLevelSet(*store, inputs());
    ASSERT_TRUE(again.ok());
    // A successful result without a value means that there was nothing to migrate; "_levelSet"
    // already holds the current set.
    EXPECT_FALSE(again.value().has_value());
    EXPECT_EQ(store->getInt("_starInStage1"), 3);
}

TEST_F(LevelSetMigrationTest, ACrashBeforeTheCommitLeavesTheOldRecordsAndMigratesOnTheNextStart) {
    const std::map<std::string, std::int32_t> before = records(*open());
    {
        auto store = open();
        LevelSetInputs crashing = inputs();
        crashing.resetStageExtras = [](std::int32_t stage) {
            // The exception leaves migrateLevelSet before its commit, so neither the resets nor
            // the new "_levelSet" may reach the file.
            if (stage == 500) throw std::runtime_error("power cut");
        };
        EXPECT_THROW((void)migrateLevelSet(*store, crashing), std::runtime_error);
    }  // the store goes without committing, as a killed process would
    EXPECT_EQ(records(*open()), before);
    auto store = open();
    // Without this entry the file still counts as the old set, which is what makes the next start
    // migrate again.
    EXPECT_FALSE(store->hasKey("_levelSet"));
    const auto retried = migrateLevelSet(*store, inputs());
    ASSERT_TRUE(retried.ok());
    EXPECT_TRUE(retried.value().has_value());
}

TEST_F(LevelSetMigrationTest, AFailedCommitIsReportedAndLeavesTheFileAsItWas) {
    const std::map<std::string, std::int32_t> before = records(*open());
    {
        auto store = open();
        SqliteDb other = test::rawConnection(file_);
        // SQLite lets one connection write at a time. While this transaction is open, the store's
        // commit cannot get its lock and has to fail.
        test::rawExec(other.get(), "BEGIN EXCLUSIVE");
        const auto migrated = migrateLevelSet(*store, inputs());
        EXPECT_FALSE(migrated.ok());
        // getInt also sees pending writes, so it answers 3 although the file still has the old
        // records.
        EXPECT_EQ(store->getInt("_levelSet"), 3) << "the writes stay pending for the frame's commit";
        // The lock is released before the file is opened again for reading on the next line.
        test::rawExec(other.get(), "ROLLBACK");
        EXPECT_EQ(records(*open()), before);
    }
}

TEST_F(LevelSetMigrationTest, WithoutTheOlderSetsFingerprintsEveryStageIsReset) {
    auto store = open();
    LevelSetInputs unknown = inputs();
    // An empty std::function throws when it is called, so the migration has to check for it and
    // treat the old layouts as unknown.
    unknown.fingerprintsOfSet = {};
    const auto migrated = migrateLevelSet(*store, unknown);
    ASSERT_TRUE(migrated.ok());
    // Indices 0 and 2 are reset as well here: without the old list nothing shows that they are
    // unchanged.
    EXPECT_EQ(migrated.value()->resetStages.size(), 1000u);
    EXPECT_EQ(store->getInt("_starInStage0"), 1);
    EXPECT_EQ(store->getInt("_bestMoveInStage2"), 0);
    EXPECT_EQ(store->getInt("_lockStage"), 3);
    EXPECT_EQ(store->getInt("_gold"), 70);
}

// A player may come from any older shipped set: the progress moves with that set's own list, and
// exactly the stages whose layout differs on the set shipped now start afresh.
TEST_F(LevelSetMigrationTest, ProgressFromEachOlderShippedSetMovesOntoTheShippedOne) {
    const TextAssets assets(kSource / "assets");
    const std::vector<std::uint64_t> shipped = shippedFingerprints(assets, 1000);
    for (std::int32_t from = kFirstRecordedLevelSet; from < kShippedLevelSet; ++from) {
        const auto old = shippedList(from);
        ASSERT_TRUE(old) << "set " << from << " has no list";
        // copy_file refuses to overwrite an existing file, so the one from SetUp or from the round
        // before is removed first. The store opened further down has been closed by then, at the
        // end of its round.
        std::filesystem::remove(file_);
        std::filesystem::copy_file(kSource / "tests/game/progress/fixtures/set2_progress.db", file_);
        // The same progress serves for all older sets. A file without the entry already counts as
        // kFirstRecordedLevelSet, so only later sets have to be written in.
        if (from != kFirstRecordedLevelSet) {
            auto store = open();
            store->setInt("_levelSet", from);
            ASSERT_TRUE(store->commit().ok());
        }
        const std::map<std::string, std::int32_t> before = records(*open());
        std::vector<std::int32_t> changed;
        for (std::size_t i = 0; i < shipped.size(); ++i) {
            // A stage beyond the end of the old list did not exist in that set and counts as
            // changed. The indices are collected in rising order, and the migration must report
            // them in the same order.
            if (i >= old->size() || (*old)[i] != shipped[i]) changed.push_back(static_cast<std::int32_t>(i));
        }
        LevelSetInputs real = inputs();
        real.currentSet = kShippedLevelSet;
        // The lambda refers to shipped, which lives outside the loop, and returns a copy of it at
        // each call.
        real.currentFingerprints = [&shipped] { return shipped; };
        real.fingerprintsOfSet = shippedList;
        auto store = open();
        const auto migrated = migrateLevelSet(*store, real);
        ASSERT_TRUE(migrated.ok()) << migrated.error();
        ASSERT_TRUE(migrated.value().has_value()) << "from set " << from;
        EXPECT_EQ(migrated.value()->fromSet, from);
        EXPECT_EQ(migrated.value()->resetStages, changed) << "from set " << from;
        EXPECT_EQ(store->getInt("_levelSet"), kShippedLevelSet);
        for (const char* kept : {"_lockStage", "_gold", "_numberBoom", "_numberTele", "_numberHint"})
            EXPECT_EQ(store->getInt(kept), before.at(kept)) << kept << " from set " << from;
    }
}

TEST(LevelSetMigration, ANewPlayerOrAStoreOnTheSameOrANewerSetKeepsItsRecords) {
    const LevelSetInputs inputs{.currentSet = 3,
                                .currentFingerprints = [] { return std::vector<std::uint64_t>(5, 1); },
                                .fingerprintsOfSet = {},
                                .keys = shippedStageRecordKeys(),
                                .resetStageExtras = {}};
    MemoryPrefsStore fresh;
    const auto first = migrateLevelSet(fresh, inputs);
    ASSERT_TRUE(first.ok());
    EXPECT_FALSE(first.value().has_value());
    EXPECT_EQ(fresh.getInt("_levelSet"), 3);
    // A fresh store gets the number of the set and nothing else from the migration; writing the
    // stage defaults is not its job.
    EXPECT_FALSE(fresh.hasKey("_starInStage0"));

    MemoryPrefsStore unrecorded;  // saved before the set was recorded, on the set shipped now
    // This entry sets a store that has been played on apart from a fresh one, although "_levelSet"
    // is missing from both.
    unrecorded.setInt("FirstTime24", 0);
    unrecorded.setInt("_starInStage0", 3);
    LevelSetInputs firstSet = inputs;
    firstSet.currentSet = kFirstRecordedLevelSet;
    const auto same = migrateLevelSet(unrecorded, firstSet);
    ASSERT_TRUE(same.ok());
    EXPECT_FALSE(same.value().has_value());
    EXPECT_EQ(unrecorded.getInt("_levelSet"), kFirstRecordedLevelSet);
    EXPECT_EQ(unrecorded.getInt("_starInStage0"), 3);

    MemoryPrefsStore newer;
    newer.setInt("FirstTime24", 0);
    // The store is on set 4 and the inputs are for set 3. The entry must stay at 4: lowered to 3,
    // it would make a later start on set 4 migrate and reset stages that the player had already
    // solved there.
    newer.setInt("_levelSet", 4);
    newer.setInt("_starInStage0", 3);
    const auto later = migrateLevelSet(newer, inputs);
    ASSERT_TRUE(later.ok());
    EXPECT_FALSE(later.value().has_value());
    EXPECT_EQ(newer.getInt("_starInStage0"), 3);
    EXPECT_EQ(newer.getInt("_levelSet"), 4);
}

TEST(LevelSetFingerprints, ParseWhatTheyPrintAndRefuseAnythingElse) {
    const std::vector<std::uint64_t> values{0, 0x1, 0xffffffffffffffffULL, 0x264f82082ff4d42eULL};
    const std::string text = fingerprintLines(values);
    // A line is 16 hexadecimal digits, filled up with zeros, and a line break: 17 characters even
    // for the value 0.
    EXPECT_EQ(text.substr(0, 17), "0000000000000000\n");
    const auto back = parseFingerprints(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), values);
    // Empty text is a valid list of no fingerprints, so a caller that needs a full list must check
    // its size, as SetUp does.
    EXPECT_TRUE(parseFingerprints("").ok());

    // In order: 15 digits, 17 digits, letters that are not hexadecimal, a space after the digits,
    // an empty line and a minus sign. The last has the right length, and a parser built on
    // strtoull would accept its sign.
    for (const char* bad : {"264f82082ff4d42\n", "264f82082ff4d42e0\n", "264f82082ff4d4zz\n",
                            "264f82082ff4d42e \n", "\n", "-64f82082ff4d42e\n"}) {
        EXPECT_FALSE(parseFingerprints(bad).ok()) << bad;
    }
}

// The list a later set will need must be the one of the stages that ship now.
TEST(LevelSetFingerprints, TheShippedSetsFingerprintsShipWithIt) {
    std::ifstream in(kSource / "assets" / levelSetFingerprintsPath(kShippedLevelSet));
    ASSERT_TRUE(in) << levelSetFingerprintsPath(kShippedLevelSet) << " is missing";
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto listed = parseFingerprints(text);
    ASSERT_TRUE(listed.ok()) << listed.error();
    // The right side is worked out from the stage files themselves, so a stage that is changed
    // without writing the list again fails here.
    EXPECT_EQ(listed.value(), shippedFingerprints(TextAssets(kSource / "assets"), 1000));
}

TEST(LevelSetFingerprints, TheShippedStagesAreReadFromTheAssets) {
    TextAssets assets(kSource / "assets");
    // Asks for one stage more than there are. The result still has the requested length, with 0 in
    // the place of the missing stage, so the other indices keep their meaning.
    const std::vector<std::uint64_t> now = shippedFingerprints(assets, 1001);
    ASSERT_EQ(now.size(), 1001u);
    EXPECT_EQ(now[1000], 0u) << "a stage without a file matches nothing";
    EXPECT_NE(now[0], 0u);
}

}  // namespace
}  // namespace ck
