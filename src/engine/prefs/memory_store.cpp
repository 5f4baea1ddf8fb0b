/*
 * Keeps integers and texts in two separate containers, so one key can hold a value in both, and
 * erasing the text leaves the integer alone.
 */
#include "engine/prefs/memory_store.hpp"

namespace ck {

std::int32_t MemoryPrefsStore::getInt(std::string_view key) const {
    const auto it = values_.find(key);
    // A missing key reads the same as a stored 0; hasKey() tells them apart, and it looks at
    // integers alone.
    return it == values_.end() ? 0 : it->second;
}

bool MemoryPrefsStore::hasKey(std::string_view key) const {
    return values_.contains(key);
}

void MemoryPrefsStore::setInt(std::string_view key, std::int32_t value) {
    assignPref(values_, key, value);
}

std::optional<std::string> MemoryPrefsStore::getText(std::string_view key) const {
    return findText(texts_, key);
}

void MemoryPrefsStore::setText(std::string_view key, std::string_view text) {
    assignPref(texts_, key, std::string(text));
}

void MemoryPrefsStore::eraseText(std::string_view key) {
    if (const auto it = texts_.find(key); it != texts_.end()) texts_.erase(it);
}

Status MemoryPrefsStore::commit() {
    // The setters have already changed the containers, so there is nothing to flush.
    return {};
}

}  // namespace ck
