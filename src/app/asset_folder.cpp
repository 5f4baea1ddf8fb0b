/*
 * Decides which folder the game reads its assets from. The search path is put together from the
 * environment, the place of the running executable and paths fixed when the game was built; the
 * folders are then tested in that order until one has nothing missing. Rejected folders leave a
 * reason each, which reaches the caller of findAssets only if none fits.
 */
#include "app/asset_folder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

namespace ck {

namespace {

std::optional<std::filesystem::path> executablePath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return self;
}

// Works on the text of the paths without touching the disk: /b/build/bin/game against /b/build
// gives bin/game, which is inside, while against /b/other it gives ../build/bin/game, which is
// not. Empty means no relative form exists, as between an absolute and a relative path.
bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// As the game itself would open it: with the effective user's rights.
bool readable(const std::filesystem::path& path, int mode) {
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

// Empty when folder holds usable assets, else what is wrong with it.
std::string whatIsMissing(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "no such folder";
    if (!std::filesystem::is_directory(folder / "mapdata", ec)) return "no mapdata folder in it";
    // Listing a folder needs read permission, and opening the files in it needs execute
    // permission.
    if (!readable(folder / "mapdata", R_OK | X_OK)) return "its mapdata folder cannot be read";
    if (!std::filesystem::is_regular_file(folder / "settings.json", ec) ||
        !readable(folder / "settings.json", R_OK))
        return "no readable settings.json in it";
    return {};
}

}  // namespace

std::vector<std::filesystem::path> assetSearchPath() {
    if (const char* dir = std::getenv("CK_ASSET_DIR"); dir != nullptr && *dir != '\0') return {dir};
    std::vector<std::filesystem::path> searched;
    if (const auto self = executablePath()) {
        if (inside(*self, CK_BUILD_DIR)) searched.emplace_back(CK_SOURCE_ASSET_DIR);
        searched.push_back((self->parent_path() / CK_ASSET_DIR_FROM_BIN).lexically_normal());
    }
    searched.emplace_back(CK_INSTALLED_ASSET_DIR);
    return searched;
}

Result<std::filesystem::path> findAssets(const std::vector<std::filesystem::path>& searched) {
    std::string reasons;
    for (const auto& folder : searched) {
        const std::string missing = whatIsMissing(folder);
        if (missing.empty()) return folder;
        reasons += "\n  " + folder.string() + ": " + missing;
    }
    return Error{"the game's assets were not found; searched:" + reasons +
                 "\nReinstall the game, or set CK_ASSET_DIR to its assets folder."};
}

std::filesystem::path assetFolder() {
    const auto searched = assetSearchPath();
    auto found = findAssets(searched);
    // Taking the front is valid because assetSearchPath returns at least one folder on either
    // branch.
    return found ? std::move(found).value() : searched.front();
}

}  // namespace ck
