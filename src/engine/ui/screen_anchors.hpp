// Keeps objects where they belong as the screen's shape changes: each object placed for the design
// canvas is pinned to a point of the canvas (a corner, an edge, the centre) and optionally stretched
// with it, so a taller canvas moves the bottom row down and a wider one moves the right column over.
//
// The component sits on a scene's canvas root (always active, so hidden panels are laid out too).
// It lays out every pinned object when it wakes (before the scene's first frame is drawn) and again
// in the first Update after the screen's shape changes or an object is pinned; a listener runs after the objects have moved, for layouts of their own.
// Objects destroyed meanwhile are skipped.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/screen.hpp"

namespace ck {

struct Anchor {
    // Where the origin of the object's parent frame sits on the canvas, as fractions of its width and
    // height: {0, 0} for the canvas root itself, {0.5, 0.5} for a panel centred on the canvas.
    Vec2 origin;
    // The canvas point the object keeps its distance to, as fractions: {0.5, 1} is the bottom middle.
    Vec2 point{0.5f, 0.5f};
    bool stretchX = false;  // grow the object's width and height with the canvas
    bool stretchY = false;
    bool belowSafeTop = false;  // moved down by the safe-area inset too
};

struct AnchoredPlacement {
    Vec2 position;
    Vec2 size;
};

// Where an object placed at position with size on the design canvas goes on a canvas of shape.
[[nodiscard]] AnchoredPlacement anchoredPlacement(Vec2 position, Vec2 size, const Anchor& anchor,
                                                  const ScreenShape& shape) noexcept;

class ScreenAnchors : public ComponentOf<ScreenAnchors> {
public:
    using Listener = std::function<void(const ScreenShape&)>;

    // Pins the object by where it is now; call it once the object has its design placement.
    void pin(ObjectId id, const Anchor& anchor);
    void onShapeChange(Listener listener) { listeners_.push_back(std::move(listener)); }
    // Lays everything out again in the next Update, for listeners whose own inputs changed.
    void relayout() noexcept { laidOutRevision_ = 0; }

    void Awake() override { layOut(); }
    void Update() override { layOut(); }

private:
    void layOut();

    struct Pinned {
        ObjectId id;
        Anchor anchor;
        Vec2 position;  // as placed on the design canvas
        Vec2 size;
    };
    std::vector<Pinned> pinned_;
    std::vector<Listener> listeners_;
    std::uint32_t laidOutRevision_ = 0;
};

}  // namespace ck
