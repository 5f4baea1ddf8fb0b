// A pack of the player's own levels in the common box-pushing text notation: one .xsb file, or a
// folder of them (read in name order), played as a stage set of its own.
//
// preparePack writes each level as a level file of the game (mapdata1, mapdata2, ... with its rows,
// its solution and its title) into a folder the game then mounts over "mapdata/", so the pack plays
// through the same loader and rules as the shipped stages. A level without a solution asks
// `solve`, which may give up (nullopt); its file then has no solution and the hint says so.
//
// usePackProgress points the saved-data service's stage keys at names of the pack's own, so the
// main stages' progress is never read or written while the pack plays; gold, items and switches
// stay shared.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.hpp"
#include "game/level/stage.hpp"

namespace ck {

class GameData;

struct PackLevel {
    std::string title;
    std::string source;   // file it came from
    bool solved = false;  // a solution was given or found
};

struct LevelPack {
    std::string keyPrefix;  // prefix of the pack's saved stage keys
    std::vector<PackLevel> levels;
};

using PackSolver = std::function<std::optional<std::string>(const Stage&)>;

// Whether `path` names a pack: an .xsb file, or a folder holding at least one.
[[nodiscard]] bool isXsbPack(const std::filesystem::path& path);

// `out` is emptied first: it must be a folder of the pack's own. Fails with a readable message when nothing
// can be read or the folder cannot be written. A level the game cannot build (no keeper, too big) is skipped
// with its reason in `skipped`.
[[nodiscard]] Result<LevelPack> preparePack(const std::filesystem::path& path,
                                            const std::filesystem::path& out, const PackSolver& solve,
                                            std::vector<std::string>* skipped = nullptr);

void usePackProgress(GameData& data, const LevelPack& pack);

}  // namespace ck
