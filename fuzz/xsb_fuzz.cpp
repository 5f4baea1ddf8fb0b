// The .xsb reader takes text files from anywhere; whatever it returns must build as a stage or fail
// with an error, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"
#include "game/level/xsb_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto levels = ck::readXsb(text);
    if (!levels) return 0;
    for (const auto& level : levels.value()) {
        // The reader promises rows of equal length.
        for (const auto& row : level.rows)
            if (row.size() != level.rows.front().size()) std::abort();
        ck::MapData map{level.rows, level.solution};
        (void)ck::buildStage(map);
    }
    return 0;
}
