// The data folder's lock and the progress saved there, opened on a thread of its own while the
// window is made, or on the spot when it is taken.
#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "app/data_folder.hpp"
#include "app/folder_lock.hpp"

namespace ck {

class SavedProgress {
public:
    enum class Open : std::uint8_t {
        WhenTaken,  // take() opens it on the caller's thread
        Ahead,      // a thread of lower priority opens it from now on; take() waits for it. It
                    // reads no environment variable: the caller may change the environment meanwhile.
    };

    SavedProgress() = default;  // no folder and no lock: take() gives the in-memory store
    // Locks the folder before anything of the data is touched, so that a second copy of the game
    // never reads or moves aside what the first one is saving. A folder another game holds is
    // not opened at all.
    SavedProgress(std::optional<std::filesystem::path> folder, Open when);

    [[nodiscard]] const std::optional<std::filesystem::path>& folder() const noexcept { return folder_; }
    [[nodiscard]] bool inUseElsewhere() const noexcept { return lock_.inUseElsewhere(); }

    // The store (never null) and the notice for the player, once.
    [[nodiscard]] OpenedProgress take();
    // For a start that fails before the progress is taken: message, then on a line of its own
    // the notice of a progress already opened ahead (a damaged file moved aside), so that it
    // still reaches the player. Nothing is opened for it.
    [[nodiscard]] std::string withUntakenNotice(std::string message);

private:
    std::optional<std::filesystem::path> folder_;
    FolderLock lock_;  // before the opening: held until its thread is done
    std::future<OpenedProgress> opening_;
    bool taken_ = false;
};

}  // namespace ck
