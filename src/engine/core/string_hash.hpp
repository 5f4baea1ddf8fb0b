// Transparent string hashing, so caches keyed by std::string can be looked up with a
// std::string_view every frame without building a string.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ck {

struct StringHash {
    using is_transparent = void;
    [[nodiscard]] std::size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};

}  // namespace ck
