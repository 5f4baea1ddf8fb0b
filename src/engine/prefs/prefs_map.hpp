// Key-to-value table shared by the stores; looked up by string_view without building a string.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/string_hash.hpp"

namespace ck {

using PrefsMap = std::unordered_map<std::string, std::int32_t, StringHash, std::equal_to<>>;

// Inserts or overwrites without allocating a key when it is already present.
inline void assignPref(PrefsMap& map, std::string_view key, std::int32_t value) {
    if (auto it = map.find(key); it != map.end()) {
        it->second = value;
    } else {
        map.emplace(std::string(key), value);
    }
}

}  // namespace ck
