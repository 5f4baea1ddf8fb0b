// The first push of a solution, as the board shows it to a player who asked for the next push: the
// cells the keeper walks to reach it, the box it moves and the cell the box goes to.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/level/pos_object.hpp"

namespace ck {

struct NextPush {
    std::vector<PosObject> path;  // the cells walked before the push, in order, without the start
    PosObject box{0, 0};          // where the pushed box stands now
    PosObject to{0, 0};           // where the push puts it
};

// From the keeper's cell and a solution in u/d/l/r letters, pushes in upper case. Nullopt when the
// solution holds no push or a letter it cannot read.
[[nodiscard]] std::optional<NextPush> nextPushOf(PosObject keeper, std::string_view solution);

}  // namespace ck
