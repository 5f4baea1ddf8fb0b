// A whole game run for the scene tests: the real scenes on the recording sound device and the
// in-memory store, levels from a scratch folder, driven frame by frame and by taps on named
// controls as a finger would.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/null_audio_device.hpp"
#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "game/platform/load_scene.hpp"
#include "game/progress/game_data.hpp"
#include "scenes/scenes.hpp"

namespace ck::test {

// A folder of level files, removed with everything in it.
class LevelFolder {
public:
    explicit LevelFolder(const std::vector<std::vector<std::string>>& stages) {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("ck-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
        for (std::size_t i = 0; i < stages.size(); ++i) {
            std::ofstream out(path_ / ("mapdata" + std::to_string(i + 1)));
            out << "{\"map\": [";
            for (std::size_t r = 0; r < stages[i].size(); ++r)
                out << (r ? ", " : "") << '"' << stages[i][r] << '"';
            out << "], \"solution\": \"r\"}";
        }
    }
    ~LevelFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    LevelFolder(const LevelFolder&) = delete;
    LevelFolder& operator=(const LevelFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One push to the right solves it.
inline const std::vector<std::string> kOnePushStage{"#####", "#@$.#", "#####"};

class SceneRun {
public:
    explicit SceneRun(int stages = 2)
        : SceneRun(std::vector<std::vector<std::string>>(stages, kOnePushStage)) {}
    // Stages given by their rows.
    explicit SceneRun(const std::vector<std::vector<std::string>>& stages) : levels_(stages) {
        engine.log().setEcho(false);
        engine.textAssets() = TextAssets(CK_SOURCE_DIR "/assets");
        engine.textAssets().mount("mapdata/", levels_.path());
        auto recorder = std::make_unique<NullAudioDevice>(CK_SOURCE_DIR "/assets/sounds", engine.log());
        audio = recorder.get();
        engine.setAudioDevice(std::move(recorder));
        scenes::registerScenes(engine);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    // Frames until the scene at index is active and has run a few frames; false after maxFrames.
    bool until(int index, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (engine.scenes().activeIndex() == index && !engine.scenes().loading()) {
                frames(3);
                return true;
            }
            frames(1);
        }
        return false;
    }
    // Launch and go straight from the boot screen into stage `stage` (0-based), as --stage does.
    bool openStage(int stage) {
        engine.scenes().loadNow(scenes::kBoot);
        frames(1);
        GameData* data = liveInstance(GameData::Instance);
        LoadScene* loader = liveInstance(LoadScene::Instance);
        if (data == nullptr || loader == nullptr) return false;
        data->numberStage = stage;
        for (auto* boot : engine.world().componentsOfType<LoadSceneControl>()) boot->check = true;
        loader->LoadAsynScene(*loader, scenes::kLevel);
        return until(scenes::kLevel);
    }

    [[nodiscard]] ObjectId find(const std::string& name) { return engine.world().find(name); }
    // A finger's press and release at the centre of the active object name, delivered to whatever
    // is topmost there; false when no such object is showing.
    bool tap(const std::string& name) {
        const ObjectId id = find(name);
        if (!id) return false;
        const Vec2 at = engine.world().worldPosition(id);
        engine.pushInput(PointerEvent{PointerPhase::Down, at, 1});
        engine.pushInput(PointerEvent{PointerPhase::Up, at, 1});
        frames(1);
        return true;
    }
    [[nodiscard]] bool showing(const std::string& name) { return static_cast<bool>(find(name)); }

    Engine engine;
    NullAudioDevice* audio = nullptr;

private:
    LevelFolder levels_;
};

}  // namespace ck::test
