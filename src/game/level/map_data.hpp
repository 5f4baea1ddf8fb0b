// The JSON record of one level file: {"map": [rows...], "solution": "..."}.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"

namespace ck {

struct MapData {
    std::optional<std::vector<std::string>> map;  // absent when the file has no grid
    std::string solution;                         // move letters u/d/l/r in either case
};

// Reads the text of a level file. Members other than `map` and `solution` are ignored and a missing
// or null `solution` reads as empty. Fails, with a message naming the problem, when the text is not
// JSON (or is cut short), is not an object, has no `map`, has a `map` that is not an array of
// strings, or has a `solution` that is neither a string nor null. Never throws.
[[nodiscard]] Result<MapData> readMapData(std::string_view jsonText);

}  // namespace ck
