/*
 * Fits a panel body and its listed parts to one of two stored shapes and clips the board where the
 * taller one covers it. Update picks the shape from the skill being chosen, calls apply only when
 * that changes, then refreshes the clip each frame so it follows the panel. placeBottom and apply
 * share the remembered bottom edge, so both shapes stand on the same line. Y grows downwards here,
 * so min.y is a rectangle's upper edge.
 */
#include "game/level_scene/skill_panel_shape.hpp"

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/rect_mask.hpp"
#include "game/level_scene/game_control.hpp"

namespace ck {

namespace {

struct Rect {
    Vec2 min, max;
};

Rect rectOf(const World& world, ObjectId id) {
    const Vec2 centre = world.worldPosition(id);
    const Vec2 half = world.at(id).size * 0.5f;
    return {centre - half, centre + half};
}

// Strict comparisons: rectangles that only share an edge do not overlap, so a panel just touching
// the room clips nothing.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

void SkillPanelShape::Update() {
    const GameControl* control = liveInstance(GameControl::Instance);
    if (control != nullptr && control->choosingSkill()) {
        const bool hint = control->typeSkill == static_cast<std::int32_t>(SkillKind::Hint);
        if (hint != tall_) {
            tall_ = hint;
            apply();
        }
    }
    clipBoard();
}

void SkillPanelShape::placeBottom(Vec2 bottom) {
    bottom_ = bottom;
    apply();
}

void SkillPanelShape::apply() {
    World& world = engine().world();
    const Shape& shape = tall_ ? tallShape : shortShape;
    if (Object* o = world.get(body)) {
        // With the bottom at y 400 and a height of 200, the centre goes to y 300.
        const Vec2 centre = bottom_ - Vec2{0, shape.bodySize.y / 2};
        o->transform.localPosition = {centre.x, centre.y, o->transform.localPosition.z};
        o->size = shape.bodySize;
    }
    for (const Spot& spot : shape.spots) {
        if (Object* o = world.get(spot.id)) {
            o->transform.localPosition = {spot.at.x, spot.at.y, o->transform.localPosition.z};
            o->size = spot.size;
        }
    }
}

void SkillPanelShape::clipBoard() {
    World& world = engine().world();
    Object* clip = world.get(boardClip);
    RectMask* mask = clip != nullptr ? clip->getComponent<RectMask>() : nullptr;
    const Object* panel = world.get(body);
    if (mask == nullptr || panel == nullptr || world.get(boardRoom) == nullptr) return;
    const Rect room = rectOf(world, boardRoom);
    const Rect panelRect = rectOf(world, body);
    mask->enabled = tall_ && panel->activeInHierarchy() && overlap(room, panelRect);
    if (!mask->enabled) return;
    // The mask's rectangle is centred on the canvas origin: half its size is how far it reaches.
    const float keptAbove = (panelRect.min.y - room.min.y) * (room.max.x - room.min.x);
    const float keptLeft = (panelRect.min.x - room.min.x) * (room.max.y - room.min.y);
    // A tie keeps the part above. A panel top at y 300 gives a height of 600, reaching from -300
    // to 300, so the clip ends on the panel's edge.
    clip->size = keptAbove >= keptLeft ? Vec2{2 * room.max.x, 2 * panelRect.min.y}
                                       : Vec2{2 * panelRect.min.x, 2 * room.max.y};
}

}  // namespace ck
