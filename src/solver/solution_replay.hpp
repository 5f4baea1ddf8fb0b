// Plays a solution through the board rules, the referee of every answer the solver gives.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/result.hpp"
#include "game/puzzle/board_rules.hpp"

namespace ck::solver {

struct ReplayFigures {
    std::int32_t moves = 0;
    std::int32_t pushes = 0;
};

// Fails, saying where, when a letter is not one of u/d/l/r in either case, a step is refused, a
// letter's case disagrees with whether its step pushes (upper case for a push), or the board's end
// does not come exactly with the last letter.
[[nodiscard]] Result<ReplayFigures> replaySolution(BoardCells cells, std::string_view solution);

}  // namespace ck::solver
