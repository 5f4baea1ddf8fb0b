#include "game/progress/pack_session.hpp"

#include <utility>

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "game/level/pasted_level.hpp"
#include "game/progress/game_data.hpp"
#include "game/progress/pack_progress.hpp"

namespace ck {

PackSession::PackSession(std::function<std::filesystem::path()> packsFolder, PackSolver solve,
                         std::chrono::milliseconds budget)
    : packsFolder_(std::move(packsFolder)), solve_(std::move(solve)), budget_(budget) {}

void PackSession::play(Engine& engine, const LevelPack& pack) {
    hints_.reset();
    engine.textAssets().mount("mapdata/", pack.folder);
    if (GameData* data = liveInstance(GameData::Instance)) {
        usePackProgress(*data, pack);
        data->playerStages = true;
    }
    hints_ = std::make_unique<PackHints>(pack, solve_, budget_);
}

Result<std::vector<std::string>> PackSession::paste(Engine& engine, std::string_view text) {
    // The pack playing now keeps its solver until the new one is ready: a refused text changes
    // nothing, and the folder of the pack playing now is the newest, which preparing keeps.
    auto pasted = preparePastedPack(text, packsFolder_());
    if (!pasted.ok()) return Error{pasted.error()};
    play(engine, pasted.value().pack);
    return std::move(pasted.value().notes);
}

}  // namespace ck
