/*
 * Starts the engine on a preference store that lives outside it and checks what GameData writes at
 * a first and at a later launch, how the display switches take effect, and that a second copy
 * gives way to the first. A Launch is one run of the game: ending it and building another on the
 * same MemoryPrefsStore is a restart. Tests put values into the store before the launch to play an
 * earlier history, and read the store directly afterwards. The store must therefore outlive the
 * launches that use it.
 */
#include "game/progress/game_data.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/memory_store.hpp"
#include "engine/runtime/engine.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;

// A run of the game on a shared store: one scene holding the saved-data service.
struct Launch {
    // The system's wish and the store are set before the scene loads, because GameData needs both
    // as soon as it starts. Scene 1 is only registered here; the test of the second copy loads it
    // later.
    explicit Launch(MemoryPrefsStore* shared, bool systemWantsLessMotion = false) {
        engine.platform().prefersReducedMotion = systemWantsLessMotion;
        // The engine owns the forwarding store, but the values stay in the shared one, so they
        // remain after the engine is destroyed.
        engine.setPrefs(std::make_unique<ForwardingStore>(shared));
        engine.scenes().registerScene(0, {"boot", [this](SceneBuild& b) {
                                              b.step([this] {
                                                  const ObjectId id = engine.world().create("GameData");
                                                  engine.world().at(id).addComponent<GameData>();
                                              });
                                          }});
        engine.scenes().registerScene(1, {"title", [this](SceneBuild& b) {
                                              b.step([this] {
                                                  const ObjectId id = engine.world().create("GameData");
                                                  // This pointer is good only until the second copy
                                                  // destroys itself, so it is used just for the line
                                                  // below.
                                                  second = &engine.world().at(id).addComponent<GameData>();
                                                  // 77 differs from the 4 that the test gives the
                                                  // first copy, so the check on numberStage would
                                                  // notice if the second copy's state replaced it.
                                                  second->numberStage = 77;
                                              });
                                          }});
        engine.scenes().loadNow(0);
        engine.frame(kFrame);
    }

    // Lets several runs share one store, as launches share one file.
    class ForwardingStore : public PrefsStore {
    public:
        // The target is borrowed, not owned.
        explicit ForwardingStore(MemoryPrefsStore* target) : target_(target) {}
        std::int32_t getInt(std::string_view key) const override { return target_->getInt(key); }
        bool hasKey(std::string_view key) const override { return target_->hasKey(key); }
        void setInt(std::string_view key, std::int32_t value) override {
            // Counts the calls that change data (setInt, setText and eraseText), even if the value
            // stays the same. Reads, commits and writes made directly on the shared store are not
            // counted.
            ++writes;
            target_->setInt(key, value);
        }
        std::optional<std::string> getText(std::string_view key) const override {
            return target_->getText(key);
        }
        void setText(std::string_view key, std::string_view text) override {
            ++writes;
            target_->setText(key, text);
        }
        void eraseText(std::string_view key) override {
            ++writes;
            target_->eraseText(key);
        }
        Status commit() override { return target_->commit(); }
        // Answers true although the target is in memory, since for these launches it plays the
        // part of the saved file.
        bool persistent() const override { return true; }
        int writes = 0;

    private:
        MemoryPrefsStore* target_;
    };

    Engine engine;
    GameData* second = nullptr;
};

TEST(GameDataTest, FirstLaunchWritesEveryDefaultAndSetsTheTitleFlag) {
    MemoryPrefsStore store;
    Launch run(&store);
    ASSERT_NE(GameData::Instance, nullptr);
    EXPECT_EQ(store.getInt("_lockStage"), 0);
    // Samples both ends and the middle of the 1000 stages. The check on stage 1000 below makes
    // sure that the defaults stop at index 999.
    for (int i : {0, 1, 500, 999}) {
        EXPECT_EQ(store.getInt("_starInStage" + std::to_string(i)), 1) << i;
        // getInt returns a plain number and cannot report a missing key, so a 0 alone would not
        // show that the default was written.
        EXPECT_TRUE(store.hasKey("_bestMoveInStage" + std::to_string(i))) << i;
        EXPECT_EQ(store.getInt("_bestMoveInStage" + std::to_string(i)), 0) << i;
    }
    EXPECT_FALSE(store.hasKey("_starInStage1000"));
    EXPECT_TRUE(store.hasKey("FirstTime24"));
    EXPECT_EQ(store.getInt("_numberBoom"), 3);
    EXPECT_EQ(store.getInt("_numberTele"), 3);
    EXPECT_EQ(store.getInt("_numberHint"), 1);
    EXPECT_EQ(store.getInt("sound1"), 1);
    EXPECT_EQ(store.getInt("music1"), 1);
    EXPECT_TRUE(store.hasKey("israte"));
    EXPECT_EQ(store.getInt("_gold"), 100);
    EXPECT_EQ(store.getInt("title"), 1);
}

TEST(GameDataTest, LaterLaunchRewritesOnlyTheTitleFlag) {
    MemoryPrefsStore store;
    { Launch first(&store); }
    EXPECT_EQ(GameData::Instance, nullptr) << "the service clears its instance when it goes";
    // 5 gold and 3 stars differ from the defaults of 100 and 1, so a launch that wrote the
    // defaults again would be caught.
    store.setInt("_gold", 5);
    store.setInt("_starInStage3", 3);
    // Cleared by hand, so that the 1 found at the end must come from the second launch.
    store.setInt("title", 0);
    Launch second(&store);
    auto& forwarding = static_cast<Launch::ForwardingStore&>(second.engine.prefs());
    // The counter belongs to the second launch's own store object and starts at 0, so the first
    // launch's many defaults are not in it. The one write is the title flag.
    EXPECT_EQ(forwarding.writes, 1);
    EXPECT_EQ(store.getInt("_gold"), 5);
    EXPECT_EQ(store.getInt("_starInStage3"), 3);
    EXPECT_EQ(store.getInt("title"), 1);
}

// The helper switches came after the first release: a player from before gets them on, one who
// turned them off keeps that, and a fresh player gets them on with the other defaults.
TEST(GameDataTest, HelperSwitchesAreWrittenOnlyWhereMissing) {
    struct Case {
        const char* name;
        bool earlierLaunch;
        std::vector<std::pair<const char*, std::int32_t>> before;
        std::int32_t tapWalk, deadlockMark;
    };
    const Case cases[] = {
        {"FreshPlayer", false, {}, 1, 1},
        {"PlayerFromBefore", true, {}, 1, 1},
        {"TurnedOff", true, {{"tapWalk1", 0}, {"deadlockMark1", 0}}, 0, 0},
        {"OneTurnedOff", true, {{"deadlockMark1", 0}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPrefsStore store;
        // Marks the store as one that has been played on, without the switches that such a player
        // would lack.
        if (c.earlierLaunch) store.setInt("FirstTime24", 0);
        for (const auto& [key, value] : c.before) store.setInt(key, value);
        Launch run(&store);
        // The switches are decided one by one: in OneTurnedOff the missing tapWalk1 becomes 1
        // while the saved 0 of deadlockMark1 stays.
        EXPECT_EQ(store.getInt("tapWalk1"), c.tapWalk);
        EXPECT_EQ(store.getInt("deadlockMark1"), c.deadlockMark);
    }
}

// The system's wish for less animation is the first value of the switch; the player's own choice,
// once made, wins over it. The saved display switches are in effect from the start and follow
// every later write.
TEST(GameDataTest, DisplaySwitchesStartAsSavedWithTheSystemsWishAsTheFirstValue) {
    struct Case {
        const char* name;
        bool systemWantsLessMotion;
        std::vector<std::pair<const char*, std::int32_t>> before;
        std::int32_t reducedMotion;
    };
    const Case cases[] = {
        {"FreshPlayer", false, {}, 0},
        {"FreshPlayerWhoseSystemWantsLess", true, {}, 1},
        {"TurnedOffDespiteTheSystem", true, {{"reducedMotion", 0}}, 0},
        {"TurnedOnWithoutTheSystem", false, {{"reducedMotion", 1}, {"highContrast", 1}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPrefsStore store;
        // These values go in before the launch, so a saved 0 counts as the player's choice and
        // must win even when the system wants less motion.
        for (const auto& [key, value] : c.before) store.setInt(key, value);
        Launch run(&store, c.systemWantsLessMotion);
        EXPECT_EQ(store.getInt("reducedMotion"), c.reducedMotion);
        EXPECT_EQ(run.engine.tweens().motionStyle(),
                  c.reducedMotion != 0 ? MotionStyle::Reduced : MotionStyle::Full);
        EXPECT_EQ(run.engine.pictureSet().chosen(), store.getInt("highContrast") != 0 ? "contrast" : "");
        // Written later by anyone, a switch is in effect from the next frame.
        store.setInt("highContrast", 1 - store.getInt("highContrast"));
        // 1 minus the value swaps 0 and 1. The write goes straight to the shared store and nothing
        // tells the engine about it, so the new state can only be noticed by reading the store in
        // the next frame.
        store.setInt("reducedMotion", 1 - store.getInt("reducedMotion"));
        run.engine.frame(kFrame);
        EXPECT_EQ(run.engine.pictureSet().chosen(), store.getInt("highContrast") != 0 ? "contrast" : "");
        // The expectation is the reverse of the one above, because c.reducedMotion still holds the
        // value from before the swap: a case that started with 1 must now be Full.
        EXPECT_EQ(run.engine.tweens().motionStyle(),
                  c.reducedMotion == 0 ? MotionStyle::Reduced : MotionStyle::Full);
    }
}

// The desktop may answer a moment after the start: its wish still counts from the next frame,
// unless the player has already chosen.
TEST(GameDataTest, ASystemWishLearntAfterTheStartCountsUntilThePlayerChooses) {
    struct Case {
        const char* name;
        // Empty means that the key was never written, which is different from a saved 0: only the
        // 0 is a choice that holds against the system.
        std::optional<std::int32_t> chosen;
        std::int32_t reducedMotion;
    };
    const Case cases[] = {{"NotChosen", std::nullopt, 1}, {"ChosenOff", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPrefsStore store;
        if (c.chosen) store.setInt("reducedMotion", *c.chosen);
        Launch run(&store);
        // The start must be at full motion, or the change after the late wish would prove nothing.
        // It also means that starting without a wish must not count as the player choosing "off".
        ASSERT_EQ(run.engine.tweens().motionStyle(), MotionStyle::Full);
        run.engine.platform().prefersReducedMotion = true;
        run.engine.frame(kFrame);
        EXPECT_EQ(store.getInt("reducedMotion"), c.reducedMotion);
        EXPECT_EQ(run.engine.tweens().motionStyle(),
                  c.reducedMotion != 0 ? MotionStyle::Reduced : MotionStyle::Full);
    }
}

TEST(GameDataTest, ASecondCopyDestroysItselfAndLeavesTheFirstUntouched) {
    MemoryPrefsStore store;
    Launch run(&store);
    GameData* first = GameData::Instance;
    first->numberStage = 4;
    run.engine.scenes().loadAsync(1);
    // An asynchronous load needs frames to finish, and the new copy must also have had time to
    // remove itself before the checks.
    for (int i = 0; i < 5; ++i) run.engine.frame(kFrame);
    EXPECT_EQ(run.engine.scenes().activeIndex(), 1);
    EXPECT_EQ(GameData::Instance, first) << "the persistent copy survives the scene change";
    EXPECT_EQ(first->numberStage, 4);
    // Counts the components as well, since Instance could still point to the first copy while the
    // second one stayed alive in the world.
    EXPECT_EQ(run.engine.world().componentsOfType<GameData>().size(), 1u);
}

}  // namespace
}  // namespace ck
