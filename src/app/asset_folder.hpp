// Finding the game's assets, wherever the game was installed, unpacked or built.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/result.hpp"

namespace ck {

// Where the assets are looked for, in order. $CK_ASSET_DIR, when set, is the only place: an
// override that quietly fell back elsewhere would hide its own typo. Otherwise: the source tree
// when the executable runs from the build tree; the data folder at the same place relative to the
// executable as at install (a package unpacked or a prefix moved anywhere); the data folder the
// game was installed to.
[[nodiscard]] std::vector<std::filesystem::path> assetSearchPath();

// The first folder of searched that holds the assets (a readable mapdata folder and
// settings.json), or an error naming every folder searched and what was wrong with it.
[[nodiscard]] Result<std::filesystem::path> findAssets(const std::vector<std::filesystem::path>& searched);

// findAssets(assetSearchPath()), or the first folder searched when none holds the assets (the
// game's start reports that; later readers then fail on their own files).
[[nodiscard]] std::filesystem::path assetFolder();

}  // namespace ck
