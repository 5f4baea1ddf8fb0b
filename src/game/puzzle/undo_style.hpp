// The kind of a step or skill use, as recorded in the undo history.
#pragma once

#include <cstdint>

namespace ck {

enum class UndoStyle : std::int32_t {
    Normal = 0,           // a walk
    WithBoxInPoint = 1,   // a push of a box that stood on a goal before the push
    WithBoxOutPoint = 2,  // a push of a box that stood off the goals before the push
    Teleport = 3,
    DestroyWall = 4,
};

}  // namespace ck
