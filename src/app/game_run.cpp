#include "app/game_run.hpp"

#include <system_error>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/asset_folder.hpp"
#include "app/data_folder.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/component_ref.hpp"
#include "engine/interop/desktop_bridge.hpp"
#include "engine/prefs/prefs_store.hpp"
#include "game/audio/audio_control.hpp"
#include "game/level/level_pack.hpp"
#include "game/platform/android_agent.hpp"
#include "game/platform/load_scene.hpp"
#include "game/progress/best_run.hpp"
#include "game/progress/game_data.hpp"
#include "game/progress/level_set_migration.hpp"
#include "game/puzzle/board_rules.hpp"
#include "scenes/scenes.hpp"
#include "solver/solve_position.hpp"

namespace ck {

namespace {

// About a second of the optimal search per level on this kind of machine, then as long again for
// any solution when that gives up, and no more solving once the whole pack has taken
// kPackSolverBudget: a level without a solution then plays without a hint.
constexpr std::uint64_t kPackSolverStates = 1'000'000;
constexpr std::chrono::seconds kPackSolverBudget{120};

PackSolver solverForHints() {
    return [](const Stage& stage, std::stop_token stop,
              std::chrono::milliseconds timeLeft) -> std::optional<PackSolution> {
        if (!stage.character) return std::nullopt;
        const solver::SolveResult result =
            solver::solvePosition(cellsOf(stage), {.mode = solver::SolveMode::OptimalElseAny,
                                                   .maxStates = kPackSolverStates,
                                                   .maxTime = timeLeft,
                                                   .stop = std::move(stop)});
        if (result.status != solver::SolveStatus::Solved) return std::nullopt;
        return PackSolution{result.solution, result.shortest};
    };
}

// The stages of a folder of level files: up to its highest-numbered file, so a file missing in
// the middle shows as a stage that cannot be loaded rather than hiding the ones after it.
std::int32_t levelFilesIn(const std::filesystem::path& folder) {
    std::int32_t highest = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("mapdata") || name.size() == 7 || name.size() > 11) continue;
        const std::string digits = name.substr(7);
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') continue;
        highest = std::max(highest, std::stoi(digits));
    }
    return std::min(highest, GameData::kStageCount);
}

// The packs' level files go beside the saved progress, or to a temporary folder of the run's own
// (removed with the last copy of the function) when there is no data folder, it cannot be written,
// or another game uses it (whose packs' files must stay as they are).
std::function<std::filesystem::path()> packLevelFolder(std::optional<std::filesystem::path> data,
                                                       bool inUseElsewhere) {
    auto scratch = std::make_shared<std::unique_ptr<ScratchFolder>>();
    return [data = std::move(data), inUseElsewhere, scratch] {
        std::error_code ec;
        if (*scratch) return (*scratch)->path();
        if (data && !inUseElsewhere) {
            std::filesystem::path packs = *data / "pack-levels";
            std::filesystem::create_directories(packs, ec);
            if (!ec) return packs;
        }
        std::filesystem::path temporary = std::filesystem::temp_directory_path(ec) /
                                          ("cratekeeper-pack-levels-" + std::to_string(::getpid()));
        *scratch = std::make_unique<ScratchFolder>(temporary);
        return temporary;
    };
}

// Only for the shipped stages: the records of a folder given with --levels share their keys, but
// not their stages.
void moveRecordsToShippedSet(Engine& engine) {
    const TextAssets& assets = engine.textAssets();
    LevelSetInputs inputs{
        .currentSet = kShippedLevelSet,
        .currentFingerprints = [&assets] { return shippedFingerprints(assets, GameData::kStageCount); },
        .fingerprintsOfSet = [&assets](std::int32_t set) -> std::optional<std::vector<std::uint64_t>> {
            const Result<std::string> text = assets.read(levelSetFingerprintsPath(set));
            if (!text.ok()) return std::nullopt;
            Result<std::vector<std::uint64_t>> parsed = parseFingerprints(text.value());
            if (!parsed.ok()) return std::nullopt;
            return std::move(parsed).value();
        },
        .keys = shippedStageRecordKeys(),
        // A saved best run of a changed stage would not replay on its new level.
        .resetStageExtras = [&engine](std::int32_t stage) { deleteBestRun(engine.prefs(), stage); },
    };
    const auto migrated = migrateLevelSet(engine.prefs(), inputs);
    if (!migrated.ok()) {
        engine.log().warn(migrated.error());
    } else if (const auto& done = migrated.value()) {
        engine.log().info("saved progress moved from stage set " + std::to_string(done->fromSet) + " to " +
                          std::to_string(kShippedLevelSet) + ": records of " +
                          std::to_string(done->resetStages.size()) + " changed stages reset");
    }
}

}  // namespace

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

SavedProgress savedProgressFor(const Options& options, SavedProgress::Open when) {
    return {dataFolder(options.dataDir), when};
}

std::variant<GameRun, StartFailure> startGame(const Options& options, SavedProgress saved,
                                              const AudioFactory& makeAudio, const BeforeBoot& beforeBoot) {
    GameRun run;
    run.saved = std::move(saved);
    const auto failed = [&run](StartFailure failure) {
        failure.message = run.saved.withUntakenNotice(std::move(failure.message));
        return failure;
    };
    const std::optional<std::filesystem::path>& saves = run.saved.folder();
    run.engine = std::make_unique<Engine>(options.seed);
    Engine& engine = *run.engine;
    auto assets = findAssets(assetSearchPath());
    if (!assets) return failed(StartFailure{assets.error()});
    engine.textAssets() = TextAssets(assets.value());
    std::error_code ec;
    run.packs = std::make_unique<PackSession>(packLevelFolder(saves, run.saved.inUseElsewhere()),
                                              solverForHints(), kPackSolverBudget);
    engine.world().services().provide(run.packs.get());
    std::optional<LevelPack> pack;
    std::optional<std::int32_t> folderStages;
    if (options.levels && isXsbPack(*options.levels)) {
        std::vector<std::string> skipped;
        auto prepared = preparePack(*options.levels, run.packs->packsFolder(), &skipped);
        // Also when nothing was playable: the reasons are what the player needs to mend the pack.
        for (const std::string& reason : skipped) engine.log().warn("--levels: skipped " + reason);
        if (!prepared.ok()) return failed(StartFailure{"--levels: " + prepared.error()});
        pack = std::move(prepared.value());
        engine.log().info("--levels: " + std::to_string(pack->levels.size()) + " levels from " +
                          *options.levels + ", progress saved under " + pack->keyPrefix + "_*");
    } else if (options.levels) {
        if (!std::filesystem::is_directory(*options.levels, ec))
            return failed(StartFailure{"--levels: no such folder or .xsb file: " + *options.levels});
        folderStages = levelFilesIn(*options.levels);
        if (*folderStages == 0)
            return failed(
                StartFailure{"--levels: no level file (mapdata1, mapdata2, ...) in " + *options.levels});
        engine.textAssets().mount("mapdata/", *options.levels);
    }
    const std::int32_t stages =
        pack ? static_cast<std::int32_t>(pack->levels.size()) : folderStages.value_or(GameData::kStageCount);
    if (options.stage && *options.stage > stages) {
        return failed(StartFailure{"--stage " + std::to_string(*options.stage) + ": there are only " +
                                       std::to_string(stages) + " stages" +
                                       (options.levels ? " in " + *options.levels : std::string()),
                                   2});
    }

    OpenedProgress progress = run.saved.take();
    run.notice = progress.notice;
    if (!run.notice.empty()) engine.log().warn(run.notice);
    engine.setPrefs(std::move(progress.store));
    if (!options.levels) moveRecordsToShippedSet(engine);
    engine.setAudioDevice(makeAudio(engine.log()));
    engine.setBridge(std::make_unique<DesktopBridge>(engine.log()));

    if (options.headless) {
        engine.scenes().setPacing({1, 0, false});
    } else {
        engine.scenes().setPacing({1000, 6.0, true});
    }
    scenes::registerScenes(engine);
    beforeBoot(engine);
    engine.scenes().loadNow(scenes::kBoot);
    if (GameData* data = liveInstance(GameData::Instance)) {
        if (folderStages) data->stageCount = *folderStages;
        data->playerStages = options.levels.has_value();
    }
    if (pack) run.packs->play(engine, *pack);
    if (auto* audio = liveInstance(AudioControl::Instance)) audio->muted = options.mute;
    return run;
}

void openRequestedStage(Engine& engine, const Options& options) {
    if (!options.stage) return;
    GameData* data = liveInstance(GameData::Instance);
    LoadScene* loader = liveInstance(LoadScene::Instance);
    if (data == nullptr || loader == nullptr) {
        engine.log().error("--stage: the game is not ready to open a stage");
        return;
    }
    if (auto* agent = liveInstance(AndroidAgent::instance)) agent->hideBanner();
    data->numberStage = *options.stage - 1;
    // The boot screen's own load of the title scene must not follow this one.
    for (auto* boot : engine.world().componentsOfType<LoadSceneControl>()) boot->check = true;
    loader->LoadAsynScene(*loader, scenes::kLevel);
}

}  // namespace ck
