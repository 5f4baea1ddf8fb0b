// The contract every prefs store keeps, run against each backend.
#include "engine/prefs/prefs_store.hpp"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/memory_store.hpp"
#include "engine/prefs/sqlite_store.hpp"
#include "prefs_test_support.hpp"

namespace ck {
namespace {

template <class Store>
struct Backend;

template <>
struct Backend<MemoryPrefsStore> {
    static constexpr bool kPersistent = false;
    std::unique_ptr<PrefsStore> make() { return std::make_unique<MemoryPrefsStore>(); }
};

template <>
struct Backend<SqlitePrefsStore> {
    static constexpr bool kPersistent = true;
    test::TempDir dir;
    std::unique_ptr<PrefsStore> make() {
        auto opened = SqlitePrefsStore::open(dir / "progress.db");
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error());
        if (!opened.ok()) return nullptr;
        return std::move(opened.value().store);
    }
};

template <class Store>
class PrefsStoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = backend.make();
        ASSERT_NE(store_, nullptr);
    }

    Backend<Store> backend;
    std::unique_ptr<PrefsStore> store_;
};

using Backends = ::testing::Types<MemoryPrefsStore, SqlitePrefsStore>;
TYPED_TEST_SUITE(PrefsStoreContract, Backends);

TYPED_TEST(PrefsStoreContract, NeverWrittenKeyReadsZeroAndWrittenZeroCounts) {
    PrefsStore& store = *this->store_;
    EXPECT_EQ(store.persistent(), Backend<TypeParam>::kPersistent);
    EXPECT_EQ(store.getInt("_gold"), 0);
    EXPECT_FALSE(store.hasKey("_gold"));

    store.setInt("_gold", 0);
    EXPECT_TRUE(store.hasKey("_gold"));
    EXPECT_EQ(store.getInt("_gold"), 0);
    // Lookups are exact: neither a prefix nor an extension of a written key exists.
    EXPECT_FALSE(store.hasKey("_gol"));
    EXPECT_FALSE(store.hasKey("_gold0"));
    ASSERT_TRUE(store.commit().ok());
    EXPECT_TRUE(store.hasKey("_gold"));
    EXPECT_FALSE(store.hasKey("_gold0"));
}

struct Entry {
    std::string key;
    std::int32_t value;
};

// Keys that differ only in a digit suffix are how per-stage values are named, so they must
// never collide; the extremes catch a value narrowed or widened on the way.
const Entry kEntries[] = {
    {"_starInStage1", 3},
    {"_starInStage10", 1},
    {"_starInStage100", 2},
    {"_bestMoveInStage1", 41},
    {"_gold", std::numeric_limits<std::int32_t>::max()},
    {"_lockStage", std::numeric_limits<std::int32_t>::min()},
    {"_numberHint", -1},
    {"", 7},
    {"ключ 鍵 🔑", 12345},
};

TYPED_TEST(PrefsStoreContract, WritesReadBackBeforeAndAfterCommit) {
    PrefsStore& store = *this->store_;
    for (const auto& entry : kEntries) store.setInt(entry.key, entry.value);
    for (const auto& entry : kEntries) EXPECT_EQ(store.getInt(entry.key), entry.value) << entry.key;

    ASSERT_TRUE(store.commit().ok());
    for (const auto& entry : kEntries) EXPECT_EQ(store.getInt(entry.key), entry.value) << entry.key;

    // The last write of a key wins, before its commit and after it.
    store.setInt("_gold", 10);
    store.setInt("_gold", 25);
    EXPECT_EQ(store.getInt("_gold"), 25);
    ASSERT_TRUE(store.commit().ok());
    ASSERT_TRUE(store.commit().ok());  // nothing pending
    EXPECT_EQ(store.getInt("_gold"), 25);
    EXPECT_EQ(store.getInt("_starInStage1"), 3);
}

TYPED_TEST(PrefsStoreContract, TextsAreValuesOfTheirOwnThatCanBeErased) {
    PrefsStore& store = *this->store_;
    EXPECT_EQ(store.getText("_bestRunInStage0"), std::nullopt);

    // A text and an integer under one name are two values; an empty text is a text.
    store.setInt("_bestRunInStage0", 12);
    store.setText("_bestRunInStage0", "rrULdd");
    store.setText("_bestRunInStage1", "");
    const std::string withZero("lu\0D", 4);
    store.setText("odd", withZero);
    ASSERT_TRUE(store.commit().ok());
    EXPECT_EQ(store.getInt("_bestRunInStage0"), 12);
    EXPECT_EQ(store.getText("_bestRunInStage0"), "rrULdd");
    EXPECT_EQ(store.getText("_bestRunInStage1"), "");
    EXPECT_EQ(store.getText("odd"), withZero);
    EXPECT_EQ(store.getText("_bestRunInStage"), std::nullopt);

    store.setText("_bestRunInStage0", "R");
    store.eraseText("_bestRunInStage1");
    store.eraseText("never written");
    EXPECT_EQ(store.getText("_bestRunInStage0"), "R");
    EXPECT_EQ(store.getText("_bestRunInStage1"), std::nullopt);
    ASSERT_TRUE(store.commit().ok());
    EXPECT_EQ(store.getText("_bestRunInStage1"), std::nullopt);
    EXPECT_EQ(store.getInt("_bestRunInStage0"), 12);
}

}  // namespace
}  // namespace ck
