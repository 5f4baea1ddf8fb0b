// Writes stages as the game's level files: DIR/mapdata1 ... DIR/mapdataN.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/result.hpp"

namespace ck::levels {

// {"map": [rows...], "solution": "..."} with one row per line, so the files read well in a diff.
// A non-empty `roomTemplate` is recorded too, as "template" (the game ignores it).
[[nodiscard]] std::string levelFileText(const std::vector<std::string>& rows, const std::string& solution,
                                        const std::string& roomTemplate = {});

[[nodiscard]] std::filesystem::path levelFilePath(const std::filesystem::path& folder,
                                                  std::size_t stageNumber);

// Writes the file through a temporary name and a rename, so an interrupted run never leaves half a file.
[[nodiscard]] Status writeTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace ck::levels
