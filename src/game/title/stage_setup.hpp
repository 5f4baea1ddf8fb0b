// The parts of one stage icon that the stage grid fills in: its star pictures, its number label
// and the row holding the stars. Data only; it sits on child 0 of every icon, next to the icon's
// Button and box Image.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ck {

class StageSetup : public ComponentOf<StageSetup> {
public:
    std::vector<ObjectId> star;  // star images, index 0 first (three in the shipped icon)
    ObjectId textStage;          // the stage number label
    ObjectId stars;              // the row holding the stars; hidden until the stage is completed
};

}  // namespace ck
