// Level files come from folders the player chooses (--levels), so any bytes may arrive here.
// Checks that reading and building never crash and that a built stage is consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"

namespace {

// A stage the board would build from: one character and every piece inside the grid limits.
void checkStage(const ck::Stage& stage) {
    if (!stage.character) std::abort();
    auto inside = [](const ck::PosObject& p) {
        return p.posX >= 0 && p.posY >= 0 && p.posX < ck::kMaxStageColumns && p.posY < ck::kMaxStageRows;
    };
    if (!inside(*stage.character)) std::abort();
    for (const auto* list : {&stage.box, &stage.point, &stage.wall, &stage.caro})
        for (const auto& p : *list)
            if (!inside(p)) std::abort();
    if (stage.maxTarget < 0 || static_cast<std::size_t>(stage.maxTarget) < stage.posHint.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = ck::readMapData(text);
    if (!read) return 0;
    auto stage = ck::buildStage(read.value());
    if (stage) checkStage(stage.value());
    return 0;
}
