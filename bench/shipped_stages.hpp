// The shipped stages as the benchmarks read them: stage n from assets/mapdata/mapdata<n>.
#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"

namespace ck::bench {

inline constexpr int kShippedStages = 1000;

// Nullopt when the file cannot be read or built.
inline std::optional<Stage> shippedStage(int n) {
    std::ifstream in(CK_SOURCE_DIR "/assets/mapdata/mapdata" + std::to_string(n));
    std::stringstream text;
    text << in.rdbuf();
    auto data = readMapData(text.str());
    if (!data.ok()) return std::nullopt;
    auto stage = buildStage(data.value());
    if (!stage.ok()) return std::nullopt;
    return std::move(stage.value());
}

}  // namespace ck::bench
