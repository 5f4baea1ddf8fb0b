// Where the level file of a stage lives among the packaged text assets.
#pragma once

#include <cstdint>
#include <string>

namespace ck {

// `index` is the 0-based stage index; files are numbered from 1 with no leading zeros and no extension.
[[nodiscard]] inline std::string levelResourceName(std::int32_t index) {
    return "mapdata/mapdata" + std::to_string(static_cast<std::int64_t>(index) + 1);
}

}  // namespace ck
