// Loads the stages of one file for the level tools: a game level file ({"map": [...], "solution": "..."}) or
// a text file in the common box-pushing notation with one or many levels.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.hpp"
#include "game/level/stage.hpp"

namespace ck::levels {

struct LevelEntry {
    std::string name;            // the file name, plus "#n" and the title for a level of a multi-level file
    std::optional<Stage> stage;  // absent when the game could not build it
    std::string error;           // why, when it could not
    std::string solution;        // as the file gives it; may be empty
};

[[nodiscard]] Result<std::string> readTextFile(const std::filesystem::path& path);

// A file whose first non-blank character is "{" is a game level file, anything else box-pushing notation.
// Fails only when the file cannot be read, is a level file the game cannot read, or holds no board.
[[nodiscard]] Result<std::vector<LevelEntry>> readLevelEntries(const std::filesystem::path& path);

}  // namespace ck::levels
