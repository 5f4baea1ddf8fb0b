// Where saved progress lives, and opening it so that a bad folder never stops the game.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace ck {

class PrefsStore;

// $XDG_DATA_HOME/cratekeeper, else ~/.local/share/cratekeeper; the override wins when given.
// Nothing when neither the override, an absolute $XDG_DATA_HOME nor $HOME is set: there is then
// no place the player would look for (or expect) saved progress.
[[nodiscard]] std::optional<std::filesystem::path> dataFolder(const std::optional<std::string>& override);

struct OpenedProgress {
    std::unique_ptr<PrefsStore> store;  // never null: the in-memory store when the file is unusable
    std::string notice;                 // for the player: empty when all is well
};

// Opens progress.db in folder. A damaged database is moved aside (the notice says where); no
// folder, or a folder or file that cannot be used, gives the in-memory store and a notice that
// progress will not be saved.
[[nodiscard]] OpenedProgress openProgress(const std::optional<std::filesystem::path>& folder);

// The in-memory store, and a notice that progress will not be saved and why.
[[nodiscard]] OpenedProgress progressNotSaved(const std::string& reason);

}  // namespace ck
