// The title scene's stage grid: the stage icon template and the scroll view whose content,
// "stageTrans", the title controller fills with the 1000 icons.
#pragma once

#include "engine/core/world.hpp"

namespace ck::scenes {

// The icon template "stageIcon": child 0 "tile" carries the locked picture, a Button that is not
// interactable, and StageSetup; under the tile the number label "number" and the star row "stars"
// (star 0 gold, stars 1 and 2 empty), both of which the grid hides on each copy as its stage's
// state asks.
[[nodiscard]] ObjectId buildStageIconTemplate(World& world);

struct StageGrid {
    ObjectId view;     // "stageView": ScrollView with keyboard scrolling, masked to its rectangle
    ObjectId content;  // "stageTrans": GridLayout of five columns that grows with its icons
};
// Below the top bar of the canvas, down to the canvas bottom.
StageGrid buildStageGrid(World& world, ObjectId canvas);

}  // namespace ck::scenes
