#include "app/saved_progress.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <utility>

#include "engine/core/assert.hpp"
#include "engine/prefs/prefs_store.hpp"
#include "engine/prefs/sqlite_store.hpp"

namespace ck {

namespace {

// Below the starting thread: where the two want the same core, the start itself (and the display
// server it waits for) goes first, and the opening takes the time they leave. Not much below, so
// that on a machine busy with other work it is not held back for long.
constexpr int kOpeningNice = 10;

OpenedProgress openUnlessInUse(const std::optional<std::filesystem::path>& folder, bool inUseElsewhere) {
    if (inUseElsewhere) return progressNotSaved("another game is using " + folder->string());
    return openProgress(folder);
}

OpenedProgress openOnLowerPriority(const std::optional<std::filesystem::path>& folder, bool inUseElsewhere) {
    // On Linux a thread's nice value is its own.
    (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kOpeningNice);
    return openUnlessInUse(folder, inUseElsewhere);
}

}  // namespace

SavedProgress::SavedProgress(std::optional<std::filesystem::path> folder, Open when)
    : folder_(std::move(folder)) {
    if (folder_) lock_ = FolderLock(*folder_);
    if (when != Open::Ahead) return;
    SqlitePrefsStore::readEnvironmentAhead();
    opening_ = std::async(std::launch::async, openOnLowerPriority, folder_, lock_.inUseElsewhere());
}

OpenedProgress SavedProgress::take() {
    CK_ASSERT(!taken_, "saved progress taken twice");
    taken_ = true;
    if (opening_.valid()) return opening_.get();
    return openUnlessInUse(folder_, lock_.inUseElsewhere());
}

std::string SavedProgress::withUntakenNotice(std::string message) {
    if (taken_ || !opening_.valid()) return message;
    taken_ = true;
    const std::string notice = opening_.get().notice;
    return notice.empty() ? message : message + "\n" + notice;
}

}  // namespace ck
