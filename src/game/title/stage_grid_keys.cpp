/*
 * Polls the keyboard each frame and turns key presses into scrolling of the ScrollView on its own
 * object. Update uses a key table and a hold time per key to decide whether a key fires in this
 * frame, gridReachable blocks the move while something covers the grid, and apply turns the move
 * into a distance. Enter is handled apart from this and needs no scroll view.
 */
#include "game/title/stage_grid_keys.hpp"

#include "engine/runtime/engine.hpp"
#include "engine/ui/input_event.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/input/main_button.hpp"

namespace ck {

namespace {

// Far enough past either end to reach it from anywhere; scrollBy clamps to the ends.
constexpr float kToEnd = 1.0e7f;

}  // namespace

void StageGridKeys::Update() {
    // Row i keeps its hold time in heldFor_[i], so the two arrays must stay the same length.
    static constexpr std::array<Binding, 6> kBindings{{
        {key::kPageUp, Move::PageUp, true},
        {key::kPageDown, Move::PageDown, true},
        {key::kUp, Move::LineUp, true},
        {key::kDown, Move::LineDown, true},
        {key::kHome, Move::Top, false},
        {key::kEnd, Move::Bottom, false},
    }};
    const Input& input = engine().input();
    if (input.keyDown(key::kEnter)) pressFirstReachable(engine(), kEnterButtons);
    const float dt = engine().time().deltaTime;
    ScrollView* view = object().getComponent<ScrollView>();
    for (std::size_t i = 0; i < kBindings.size(); ++i) {
        const Binding& binding = kBindings[i];
        bool fire = false;
        if (input.keyDown(binding.key)) {
            heldFor_[i] = 0;
            fire = true;
        } else if (binding.repeats && input.keyHeld(binding.key)) {
            // Fires each time the held time crosses the delay plus a whole number of intervals.
            const float before = heldFor_[i];
            heldFor_[i] += dt;
            const auto ticks = [](float held) {
                // Before the delay the count is -1, so reaching it counts as a tick too: 0.34 s
                // gives -1, 0.36 s gives 0 and 0.44 s gives 1.
                return held < kRepeatDelay ? -1 : static_cast<int>((held - kRepeatDelay) / kRepeatInterval);
            };
            // A slow frame that crosses several ticks still fires only once.
            fire = ticks(heldFor_[i]) > ticks(before);
        } else {
            heldFor_[i] = 0;
            continue;
        }
        // Hold times advance even while the grid is covered, so a repeating key still held when
        // the cover goes scrolls again at its next tick.
        if (fire && view != nullptr && gridReachable()) apply(*view, binding.move);
    }
}

bool StageGridKeys::gridReachable() const {
    World& world = object().world();
    const ObjectId self = objectId();
    // Climbs from the topmost hit through its parents, so a hit on an icon inside the grid counts;
    // hitting nothing or running out of parents means unreachable.
    for (ObjectId hit = engine().ui().raycast(world.worldPosition(self)); hit;) {
        if (hit == self) return true;
        const Object* o = world.get(hit);
        hit = o != nullptr ? o->parent() : ObjectId{};
    }
    return false;
}

void StageGridKeys::apply(ScrollView& view, Move move) const {
    // A view 1000 high with a fraction of 0.9 moves by 900, keeping 100 of the old view in sight.
    const float page = object().size.y * pageFraction;
    switch (move) {
        case Move::PageUp:
            view.scrollBy(-page);
            break;
        case Move::PageDown:
            view.scrollBy(page);
            break;
        case Move::LineUp:
            view.scrollBy(-view.wheelStep);
            break;
        case Move::LineDown:
            view.scrollBy(view.wheelStep);
            break;
        case Move::Top:
            view.scrollBy(-kToEnd);
            break;
        case Move::Bottom:
            view.scrollBy(kToEnd);
            break;
    }
}

}  // namespace ck
