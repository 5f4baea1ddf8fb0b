#include "game/progress/pack_progress.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/memory_store.hpp"
#include "engine/runtime/engine.hpp"
#include "game/progress/game_data.hpp"

namespace ck {
namespace {

LevelPack packOf(const std::string& name, const std::string& keyPrefix, std::size_t levels) {
    return LevelPack{name, keyPrefix, {}, std::vector<PackLevel>(levels)};
}

// The saved-data service awake on a store of its own.
class PackProgress : public ::testing::Test {
protected:
    PackProgress() {
        engine.setPrefs(std::make_unique<MemoryPrefsStore>());
        engine.log().setEcho(false);
        data = &engine.world().at(engine.world().create("GameData")).addComponent<GameData>();
        engine.frame(1.0f / 60);
    }

    Engine engine;
    GameData* data = nullptr;
};

// The pack's progress lives under keys of its own; the main stages' keys keep their values.
TEST_F(PackProgress, LivesInAKeySpaceOfItsOwn) {
    const LevelPack pack = packOf("in", "pack_1a2b", 2);
    data->set(data->lockStage, 7);
    usePackProgress(*data, pack);
    usePackProgress(*data, pack);  // a second call changes nothing
    EXPECT_EQ(data->lockStage, "pack_1a2b_lockStage");
    EXPECT_EQ(data->get(data->lockStage), 0);
    EXPECT_EQ(data->stageCount, 2) << "the grid shows the pack's stages";
    EXPECT_EQ(data->stageSetName, "in") << "under the pack's name";
    EXPECT_EQ(data->get(GameData::stageKey(data->starInStage, 1)), 1);
    data->set(data->lockStage, 1);
    EXPECT_EQ(engine.prefs().getInt("_lockStage"), 7);
}

// A level pasted after a pack has played moves the keys to its own pack, not onto the pack's keys.
TEST_F(PackProgress, AnotherPackTakesItsKeysFromTheMainNames) {
    const LevelPack first = packOf("in", "pack_1a2b", 2);
    const LevelPack pasted = packOf("Pasted", "pack_9f8e", 1);
    usePackProgress(*data, first);
    data->set(GameData::stageKey(data->bestMoveInStage, 0), 9);
    engine.prefs().setText(GameData::stageKey(data->bestRunInStage, 0), "rRRR");
    usePackProgress(*data, pasted);
    EXPECT_EQ(data->bestMoveInStage, "pack_9f8e_bestMoveInStage");
    EXPECT_EQ(data->bestRunInStage, "pack_9f8e_bestRunInStage");
    EXPECT_EQ(engine.prefs().getText(GameData::stageKey(data->bestRunInStage, 0)), std::nullopt)
        << "nor another level's best run";
    EXPECT_EQ(data->get(GameData::stageKey(data->bestMoveInStage, 0)), 0) << "the pasted level starts afresh";
    EXPECT_EQ(data->stageCount, 1);
    usePackProgress(*data, first);
    EXPECT_EQ(data->get(GameData::stageKey(data->bestMoveInStage, 0)), 9) << "the first pack kept its record";
    EXPECT_EQ(engine.prefs().getText(GameData::stageKey(data->bestRunInStage, 0)), "rRRR");
}

}  // namespace
}  // namespace ck
