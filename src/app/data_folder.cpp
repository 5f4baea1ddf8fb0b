/*
 * Picks the folder for saved progress from the override, then the environment, and opens a store
 * there or falls back to one in memory.
 */
#include "app/data_folder.hpp"

#include <cstdlib>

#include "engine/prefs/memory_store.hpp"
#include "engine/prefs/sqlite_store.hpp"

namespace ck {

std::optional<std::filesystem::path> dataFolder(const std::optional<std::string>& override) {
    if (override) return *override;
    // A relative value is passed over, as the XDG specification asks; otherwise the folder would
    // change with the directory the game is started from.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
        return std::filesystem::path(xdg) / "cratekeeper";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local/share/cratekeeper";
    return std::nullopt;
}

OpenedProgress openProgress(const std::optional<std::filesystem::path>& folder) {
    if (!folder) return progressNotSaved("no folder to save it in (set HOME, or start the game with --data-dir DIR)");
    auto opened = SqlitePrefsStore::open(*folder / "progress.db");
    if (!opened) return progressNotSaved(opened.error());
    // Only the store is moved out, so the notice beside it can still be read afterwards.
    return {std::move(opened.value().store), opened.value().notice};
}

OpenedProgress progressNotSaved(const std::string& reason) {
    return {std::make_unique<MemoryPrefsStore>(), "Progress will not be saved this time: " + reason};
}

}  // namespace ck
