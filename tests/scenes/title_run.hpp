// A game run that stops on the title scene, for the stage select and title menu tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component_ref.hpp"
#include "engine/ui/input_event.hpp"
#include "game/platform/load_scene.hpp"
#include "game/progress/game_data.hpp"
#include "game/title/play_game.hpp"
#include "scene_run.hpp"

namespace ck::test {

class TitleRun : public SceneRun {
public:
    using SceneRun::SceneRun;

    // Launch through the boot screen to the title scene.
    bool launch() {
        engine.scenes().loadNow(scenes::kBoot);
        return until(scenes::kTitle);
    }
    // The title scene loaded again through its own loader, as leaving a stage would.
    bool reloadTitle() {
        LoadScene* loader = liveInstance(LoadScene::Instance);
        if (loader == nullptr) return false;
        loader->LoadAsynScene(*loader, scenes::kTitle);
        return until(scenes::kTitle);
    }
    // Saved values as a player's progress would leave them, then the title scene built from them.
    bool relaunchWith(const std::vector<std::pair<std::string, int>>& saved) {
        for (const auto& [key, value] : saved) data().set(key, value);
        return reloadTitle();
    }

    PlayGame& title() { return *liveInstance(PlayGame::Instance); }
    GameData& data() { return *liveInstance(GameData::Instance); }
    [[nodiscard]] Object& object(ObjectId id) { return engine.world().at(id); }
    [[nodiscard]] bool active(ObjectId id) {
        const Object* o = engine.world().get(id);
        return o != nullptr && o->activeInHierarchy();
    }
    void pressKey(int code) {
        engine.pushInput(KeyEvent{code, true});
        frames(1);
        engine.pushInput(KeyEvent{code, false});
        frames(1);
    }
    void back() { pressKey(key::kBack); }
    [[nodiscard]] bool logged(const std::string& line) {
        for (const std::string& l : engine.log().pending()) {
            if (l.find(line) != std::string::npos) return true;
        }
        return false;
    }
};

}  // namespace ck::test
