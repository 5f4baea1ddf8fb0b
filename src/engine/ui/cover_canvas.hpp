// Keeps its object covering the whole canvas, whatever the screen's shape and wherever its parent
// is: for the dim backdrop of something that can be made anywhere (a copy of a template), which a
// scene's anchors never see. Each Update it centres the object on the canvas and sizes it to the
// canvas through its parent's scale (a parent scaled to 0 leaves the size alone).
#pragma once

#include "engine/core/component.hpp"

namespace ck {

class CoverCanvas : public ComponentOf<CoverCanvas> {
public:
    void Start() override { cover(); }
    void Update() override { cover(); }

private:
    void cover();
};

}  // namespace ck
