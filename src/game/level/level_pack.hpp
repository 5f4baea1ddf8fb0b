// A pack of the player's own levels in the common box-pushing text notation: one .xsb file, or a
// folder of them (read in name order), played as a stage set of its own.
//
// preparePack writes each level as a level file of the game (mapdata1, mapdata2, ... with its rows,
// its solution and its title) into a folder of the pack's own, which the game then mounts over
// "mapdata/", so the pack plays through the same loader and rules as the shipped stages. Levels that
// came without a solution are written without one (or with the one an earlier run found);
// PackHints (pack_hints.hpp) works the rest out afterwards, in the background.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "game/level/xsb_reader.hpp"

namespace ck {


struct PackLevel {
    std::string title;
    std::string source;             // file it came from
    std::vector<std::string> rows;  // the grid as the level file holds it
    bool solved = false;            // its level file has a solution
};

// A solution worked out for a pack level.
struct PackSolution {
    std::string moves;     // move letters
    bool shortest = true;  // proven to take the fewest moves
};

struct LevelPack {
    std::string name;              // the .xsb file's or the folder's name, without extension
    std::string keyPrefix;         // prefix of the pack's saved stage keys
    std::filesystem::path folder;  // where its level files are
    std::vector<PackLevel> levels;
};

// A pack holds at most as many levels as the stage grid shows; the rest are skipped.
inline constexpr std::size_t kMaxPackLevels = 1000;

// Other packs' folders that preparePack keeps beside the one it prepares.
inline constexpr std::size_t kKeptPacks = 3;

// Whether `path` names a pack: an .xsb file, or a folder holding at least one.
[[nodiscard]] bool isXsbPack(const std::filesystem::path& path);

// The level files go to packsFolder/<keyPrefix>. Of whatever else is in packsFolder only the
// kKeptPacks most recently played packs' folders stay, so it must be a folder for packs alone, and
// for one running game at a time. Fails with a readable message when nothing can be read or the
// folder cannot be written. A level the game cannot build (no keeper, too big) or that can never be
// finished (checkFinishable) is skipped with its reason in `skipped`; so is the solution alone of a
// level whose solution cannot be read, and the level plays without one. Titles and names that are
// not UTF-8 are read as Latin-1.
[[nodiscard]] Result<LevelPack> preparePack(const std::filesystem::path& path,
                                            const std::filesystem::path& packsFolder,
                                            std::vector<std::string>* skipped = nullptr);

// A pack of levels already read from `text` (the text, not the levels, names the pack's keys), as
// preparePack makes one from files; `name` names the pack and stands for the file in messages.
[[nodiscard]] Result<LevelPack> prepareTextPack(std::string_view text, std::vector<XsbLevel> levels,
                                                std::string name, const std::filesystem::path& packsFolder,
                                                std::vector<std::string>* skipped = nullptr);

// Writes one level file whole or not at all (writeFileAtomically): a reader sees the old file or the
// new one and never half of one. A solution not known to be the shortest is marked
// "shortest": false, a member that readers of the format before it skip.
[[nodiscard]] Status writePackLevel(const std::filesystem::path& file, const PackLevel& level,
                                    const std::string& solution, bool shortest = true);

}  // namespace ck
