// Key-to-value table shared by the stores; looked up by string_view without building a string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ck {

struct PrefsKeyHash {
    using is_transparent = void;
    [[nodiscard]] std::size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

using PrefsMap = std::unordered_map<std::string, std::int32_t, PrefsKeyHash, std::equal_to<>>;

// Inserts or overwrites without allocating a key when it is already present.
inline void assignPref(PrefsMap& map, std::string_view key, std::int32_t value) {
    if (auto it = map.find(key); it != map.end()) {
        it->second = value;
    } else {
        map.emplace(std::string(key), value);
    }
}

}  // namespace ck
