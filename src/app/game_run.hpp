// One run of the game: the engine with its services chosen for the window or for a headless
// run, the scenes registered and the boot scene started.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/folder_lock.hpp"
#include "app/options.hpp"
#include "engine/runtime/engine.hpp"
#include "game/level/pack_hints.hpp"

namespace ck {

struct GameRun {
    FolderLock dataLock;  // first: held until the store is gone
    std::unique_ptr<Engine> engine;
    std::string notice;                // for the player: saving problems, a moved-aside database
    std::unique_ptr<PackHints> hints;  // a player's pack being solved in the background
};

// The folder the game reads its assets from: $CK_ASSET_DIR, else assets/ beside the
// executable's folder, else the source tree's.
[[nodiscard]] std::filesystem::path assetFolder();

// Makes the sound output once the engine (and its log) exists.
using AudioFactory = std::function<std::unique_ptr<AudioDevice>(Log& log)>;

// Runs once the engine exists and before the first scene loads (the renderer and its picture
// preloader are made here).
using BeforeBoot = std::function<void(Engine& engine)>;

// Builds the engine and starts the boot scene. Prefs, bridge and the levels folder are set up
// here; the sound output, the renderer and the platform hooks are the caller's (they depend on
// the window).
[[nodiscard]] Result<GameRun> startGame(const Options& options, const AudioFactory& makeAudio,
                                        const BeforeBoot& beforeBoot);

// After the first frame: a --stage flag opens that stage as a press of its icon would.
void openRequestedStage(Engine& engine, const Options& options);

}  // namespace ck
