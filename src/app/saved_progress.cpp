#include "app/saved_progress.hpp"

#include <utility>

#include "engine/core/assert.hpp"
#include "engine/prefs/prefs_store.hpp"
#include "engine/prefs/sqlite_store.hpp"

namespace ck {

namespace {

OpenedProgress openUnlessInUse(const std::optional<std::filesystem::path>& folder, bool inUseElsewhere) {
    if (inUseElsewhere) return progressNotSaved("another game is using " + folder->string());
    return openProgress(folder);
}

}  // namespace

SavedProgress::SavedProgress(std::optional<std::filesystem::path> folder, Open when)
    : folder_(std::move(folder)) {
    if (folder_) lock_ = FolderLock(*folder_);
    if (when != Open::Ahead) return;
    SqlitePrefsStore::readEnvironmentAhead();
    opening_ = std::async(std::launch::async, openUnlessInUse, folder_, lock_.inUseElsewhere());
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
