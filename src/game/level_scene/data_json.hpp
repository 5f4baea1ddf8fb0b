// The level loader: reads a stage's level file and publishes the parsed record as the open
// stage in GameData::stageOpen. Both steps run synchronously when the level scene starts.
// A file that cannot be read or parsed leaves stageOpen as it was and returns the reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/result.hpp"
#include "game/level/map_data.hpp"
#include "game/level/pos_object.hpp"

namespace ck {

class DataJson : public ComponentOf<DataJson> {
public:
    static inline DataJson* Instance = nullptr;

    std::int32_t filename = 0;  // number of the last file read (stage index + 1)
    std::string jsonString;     // text of the last file read
    MapData mapOpen;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    // Reads level file i + 1 into mapOpen.
    Status LoadJson(std::int32_t i);
    // Parses mapOpen into GameData::stageOpen; of the player's own stages (GameData::playerStages)
    // one that can never be finished is refused.
    Status LoadDataOpen();

    // The solution steps the open stage's file holds now. A player's pack is solved in the
    // background, so a stage opened before its solution was written may have one later. Empty
    // when the file cannot be read or no longer holds the open stage's grid.
    [[nodiscard]] std::vector<PosObject> solutionNow() const;

private:
    Result<MapData> readFile(std::int32_t fileNumber);
};

}  // namespace ck
