// An advisory lock on the data folder, so that one game at a time saves there: two games writing
// the same progress would each undo the other's unlocks and purchases.
#pragma once

#include <cstdint>
#include <filesystem>

namespace ck {

class FolderLock {
public:
    enum class State : std::uint8_t {
        Held,        // this game may save in the folder
        InUse,       // another running game holds it
        Unavailable  // no lock file could be made or locked (a read-only or odd file system)
    };

    FolderLock() noexcept = default;
    // Creates the folder and its lock file when missing; never waits for the lock.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    [[nodiscard]] State state() const noexcept { return state_; }
    [[nodiscard]] bool inUseElsewhere() const noexcept { return state_ == State::InUse; }

    static constexpr const char* kFileName = "cratekeeper.lock";

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace ck
