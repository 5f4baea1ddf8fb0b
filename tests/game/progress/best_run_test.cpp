#include "game/progress/best_run.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/prefs/memory_store.hpp"
#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"

namespace ck {
namespace {

// The keeper left of a box with four cells to the goal: "rRRR" is the shortest solution.
Stage corridorStage() {
    auto record = readMapData(
        nlohmann::json{{"map", {"########", "#@ $  .#", "#      #", "########"}}, {"solution", "rrrr"}}.dump());
    EXPECT_TRUE(record.ok());
    auto stage = buildStage(record.value());
    EXPECT_TRUE(stage.ok());
    return stage.value();
}

// Down and up again, over and over: letters that leave the board as it was.
std::string walkedInPlace(std::size_t letters) {
    std::string walk;
    for (std::size_t i = 0; i < letters / 2; ++i) walk += "du";
    return walk;
}

struct RunCase {
    const char* name;
    std::string letters;
    bool solves;
};

const RunCase kRuns[] = {
    {"Shortest", "rRRR", true},
    {"WithADetour", "druRRR", true},
    {"PushWrittenSmall", "rrRR", false},   // saved for another version of the stage
    {"WalkWrittenCapital", "RRRR", false},
    {"StopsShort", "rRR", false},
    {"GoesOnAfterTheSolve", "rRRRl", false},
    {"IntoAWall", "urRRR", false},
    {"NotALetterOfMoves", "rR?RR", false},
    {"Empty", "", false},
    {"TooLong", walkedInPlace(kMaxBestRunLetters) + "rRRR", false},  // it would solve, but no run is that long
};

TEST(BestRunTest, OnlyLettersThatSolveTheStageAtTheirEndArePlayable) {
    const Stage stage = corridorStage();
    for (const RunCase& c : kRuns) {
        const auto steps = stepsThatSolve(stage, c.letters);
        EXPECT_EQ(steps.has_value(), c.solves) << c.name;
        if (steps) {
            EXPECT_EQ(steps->size(), c.letters.size()) << c.name;
        }
    }
    EXPECT_TRUE(stepsThatSolve(stage, walkedInPlace(kMaxBestRunLetters - 4) + "rRRR").has_value());
    const auto steps = stepsThatSolve(stage, "druRRR");
    ASSERT_TRUE(steps.has_value());
    EXPECT_EQ(steps->front(), PosObject(0, 1));
    EXPECT_EQ(steps->back(), PosObject(1, 0));
}

TEST(BestRunTest, ASavedRunThatNoLongerSolvesIsErasedAndReadsAsNone) {
    const Stage stage = corridorStage();
    MemoryPrefsStore store;
    EXPECT_FALSE(playableBestRun(store, "_bestRunInStage3", stage).has_value());

    EXPECT_TRUE(saveBestRun(store, "_bestRunInStage3", stage, "druRRR"));
    EXPECT_FALSE(saveBestRun(store, "_bestRunInStage3", stage, "rRR"));
    EXPECT_EQ(store.getText("_bestRunInStage3"), "druRRR") << "a run that does not solve is never saved";
    EXPECT_EQ(playableBestRun(store, "_bestRunInStage3", stage)->size(), 6u);

    store.setText("_bestRunInStage3", "dRRu");  // damaged, or from another version of the stage
    EXPECT_FALSE(playableBestRun(store, "_bestRunInStage3", stage).has_value());
    EXPECT_EQ(store.getText("_bestRunInStage3"), std::nullopt);
}

TEST(BestRunTest, DeleteDropsTheShippedStagesRunOnly) {
    MemoryPrefsStore store;
    store.setText(bestRunKey(4), "rRRR");
    store.setText(bestRunKey(41), "rRRR");
    store.setText("pack12ab" + bestRunKey(4), "rRRR");
    deleteBestRun(store, 4);
    deleteBestRun(store, 5);  // none saved: nothing happens
    EXPECT_EQ(bestRunKey(4), "_bestRunInStage4");
    EXPECT_EQ(store.getText(bestRunKey(4)), std::nullopt);
    EXPECT_EQ(store.getText(bestRunKey(41)), "rRRR");
    EXPECT_EQ(store.getText("pack12ab" + bestRunKey(4)), "rRRR");
}

}  // namespace
}  // namespace ck
