// The skill confirmation panel's shape for the skill it asks about: the hint's panel is taller, with
// room under the classic choice for the hint ladder's row and its note; the bomb's and the
// teleport's keep the short one. The panel stays on its shape until it opens for another skill, so
// it never changes while it swings shut.
//
// The panel's body is drawn under the board, because its backdrop must let taps through to the
// pieces for the bomb and the teleport. While the tall body shows and reaches into the board's
// room, the board is clipped at the body's edge (the side that keeps more of the board in view),
// so no piece is drawn over the panel or takes a tap meant for it.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ck {

class SkillPanelShape : public ComponentOf<SkillPanelShape> {
public:
    // Where a part of the body goes on one shape (from the body's centre, design units).
    struct Spot {
        ObjectId id;
        Vec2 at;
        Vec2 size;
    };
    struct Shape {
        Vec2 bodySize;
        std::vector<Spot> spots;
    };

    // Scene data: the body (its parent is the panel's root), the object that clips the board
    // (a RectMask at the canvas origin, the board's room under it), and the board's room.
    ObjectId body, boardClip, boardRoom;
    Shape shortShape, tallShape;

    void Update() override;

    // The centre of the body's bottom edge, from its parent's origin: the body grows upwards.
    void placeBottom(Vec2 bottom);
    [[nodiscard]] bool tall() const noexcept { return tall_; }

private:
    void apply();
    void clipBoard();

    Vec2 bottom_{};
    bool tall_ = false;
};

}  // namespace ck
