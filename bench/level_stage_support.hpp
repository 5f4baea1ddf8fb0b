// The shipped level scene on a stage of a chosen size, for the board benchmarks: a scratch level
// folder, the real scene data, no sound device and an in-memory store.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "game/progress/game_data.hpp"
#include "scenes/scenes.hpp"

namespace ck::bench {

// A walled room of columns x rows cells, the keeper in its top-left corner, and `boxes` boxes each
// with a goal below it along the second row of free cells.
inline std::string roomLevel(int columns, int rows, int boxes) {
    std::vector<std::string> grid(static_cast<std::size_t>(rows),
                                  "#" + std::string(static_cast<std::size_t>(columns - 2), ' ') + "#");
    grid.front() = grid.back() = std::string(static_cast<std::size_t>(columns), '#');
    grid[1][1] = '@';
    for (int i = 0; i < boxes; ++i) {
        grid[3][static_cast<std::size_t>(2 + 2 * i)] = '$';
        grid[4][static_cast<std::size_t>(2 + 2 * i)] = '.';
    }
    std::string text = "{\"map\": [";
    for (std::size_t r = 0; r < grid.size(); ++r) text += (r ? ", \"" : "\"") + grid[r] + "\"";
    return text + "], \"solution\": \"rrdd\"}";
}

class LevelStage {
public:
    explicit LevelStage(const std::string& levelText)
        : folder_(std::filesystem::temp_directory_path() / ("ck-board-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "mapdata1") << levelText;
        engine.log().setEcho(false);
        engine.textAssets() = TextAssets(CK_SOURCE_DIR "/assets");
        engine.textAssets().mount("mapdata/", folder_);
        scenes::registerScenes(engine);
        engine.scenes().loadNow(scenes::kLevel);
        GameData::Instance->numberStage = 0;
        engine.frame(1.0f / 60);
        engine.frame(1.0f / 60);
    }
    LevelStage(const LevelStage&) = delete;
    LevelStage& operator=(const LevelStage&) = delete;
    ~LevelStage() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    Engine engine;

private:
    std::filesystem::path folder_;
};

}  // namespace ck::bench
