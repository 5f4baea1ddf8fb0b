// Key-to-value table shared by the stores; looked up by string_view without building a string.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/string_hash.hpp"

namespace ck {

using PrefsMap = std::unordered_map<std::string, std::int32_t, StringHash, std::equal_to<>>;
using PrefsTextMap = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;
// A text write waiting for the commit; empty for an erase.
using PendingTextMap = std::unordered_map<std::string, std::optional<std::string>, StringHash, std::equal_to<>>;

// Inserts or overwrites without allocating a key when it is already present.
template <typename Map, typename Value>
void assignPref(Map& map, std::string_view key, Value&& value) {
    if (auto it = map.find(key); it != map.end()) {
        it->second = std::forward<Value>(value);
    } else {
        map.emplace(std::string(key), std::forward<Value>(value));
    }
}

inline std::optional<std::string> findText(const PrefsTextMap& texts, std::string_view key) {
    const auto it = texts.find(key);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

}  // namespace ck
