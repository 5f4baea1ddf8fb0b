// The portrait canvas that every position and size of the interface is given in (design units);
// the renderer scales it to fit the window and the input mapping scales touches back into it.
#pragma once

#include "engine/core/math.hpp"

namespace ck {

inline constexpr Vec2 kDesignCanvas{720, 1280};

}  // namespace ck
