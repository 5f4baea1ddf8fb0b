// The player's pack that this run plays (from --levels, or a level pasted on the title screen): its
// level files mounted over "mapdata/", its own progress keys, and its missing solutions worked out in
// the background (PackHints). Opening another pack replaces the one before; the old pack's solver is
// stopped before anything of the new one is written.
//
// The engine's world provides the session as a service, so the title scene finds it; main thread only.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "game/level/level_pack.hpp"
#include "game/level/pack_hints.hpp"

namespace ck {

class Engine;

class PackSession {
public:
    // packsFolder is asked only when a pack needs a place for its files.
    PackSession(std::function<std::filesystem::path()> packsFolder, PackSolver solve,
                std::chrono::milliseconds budget);

    // Mounts the pack and starts its hints; once the saved-data service lives, the stage keys and
    // stage count are the pack's too.
    void play(Engine& engine, const LevelPack& pack);

    // The first level of the text as a one-level pack, played at once; the notes for the player on
    // success (several levels in the text, no known solution), the reason on failure, when nothing
    // changes.
    [[nodiscard]] Result<std::vector<std::string>> paste(Engine& engine, std::string_view text);

    [[nodiscard]] const PackHints* hints() const noexcept { return hints_.get(); }
    // Where packs keep their level files.
    [[nodiscard]] std::filesystem::path packsFolder() const { return packsFolder_(); }

private:
    std::function<std::filesystem::path()> packsFolder_;  // first: what it made outlives the solver
    PackSolver solve_;
    std::chrono::milliseconds budget_;
    std::unique_ptr<PackHints> hints_;
};

}  // namespace ck
