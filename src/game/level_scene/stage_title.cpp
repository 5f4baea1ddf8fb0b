#include "game/level_scene/stage_title.hpp"

#include <nlohmann/json.hpp>

#include "engine/assets/text_assets.hpp"
#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "game/level/level_path.hpp"
#include "game/progress/game_data.hpp"
#include "game/scene_access.hpp"

namespace ck {

void StageTitle::Start() {
    const GameData* data = liveInstance(GameData::Instance);
    if (data == nullptr) return;
    auto text = engine().textAssets().read(levelResourceName(data->numberStage));
    // A file that cannot be read is the level scene's own error to show; the title just stays empty.
    scene::setText(*this, label, text.ok() ? titleOf(text.value()) : std::string());
}

std::string StageTitle::titleOf(std::string_view levelText) {
    const nlohmann::json record = nlohmann::json::parse(levelText, nullptr, false);
    if (!record.is_object()) return {};
    const auto it = record.find("title");
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace ck
