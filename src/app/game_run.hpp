// One run of the game: the engine with its services chosen for the window or for a headless
// run, the scenes registered and the boot scene started.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "app/options.hpp"
#include "app/saved_progress.hpp"
#include "engine/runtime/engine.hpp"
#include "game/progress/pack_session.hpp"

namespace ck {

// A folder of the run's own, removed with the run.
class ScratchFolder {
public:
    explicit ScratchFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return folder_; }

private:
    std::filesystem::path folder_;
};

struct GameRun {
    SavedProgress saved;  // before the engine: its folder lock is held until the store is gone
    // Before the engine, whose world provides it to the scenes: it outlives them. It keeps the
    // temporary folder of the packs' levels (when the data folder cannot be written) until its
    // solver has stopped writing there.
    std::unique_ptr<PackSession> packs;
    std::unique_ptr<Engine> engine;
    std::string notice;  // for the player: saving problems, a moved-aside database
};

// Makes the sound output once the engine (and its log) exists.
using AudioFactory = std::function<std::unique_ptr<AudioDevice>(Log& log)>;

// Runs once the engine exists and before the first scene loads (the renderer and its picture
// preloader are made here).
using BeforeBoot = std::function<void(Engine& engine)>;

// Why the game could not start, and the exit code that says so: 2 for a flag that does not fit the
// levels (as for any bad flag), 1 for the rest.
struct StartFailure {
    std::string message;
    int exitCode = 1;
};

// The data folder of the options, locked, its progress opened as `when` says.
[[nodiscard]] SavedProgress savedProgressFor(const Options& options, SavedProgress::Open when);

// Builds the engine and starts the boot scene. Prefs, bridge and the levels folder are set up
// here; the sound output, the renderer and the platform hooks are the caller's (they depend on
// the window). A --stage past the last stage of the levels played fails before anything starts;
// the failure's message then also carries the notice of a progress opened ahead.
[[nodiscard]] std::variant<GameRun, StartFailure> startGame(const Options& options, SavedProgress saved,
                                                            const AudioFactory& makeAudio,
                                                            const BeforeBoot& beforeBoot);

// After the first frame: a --stage flag opens that stage as a press of its icon would.
void openRequestedStage(Engine& engine, const Options& options);

}  // namespace ck
