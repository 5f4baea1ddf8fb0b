// A vertical scroll view: its object's rectangle is the viewport, and one child, the content,
// is moved up and down inside it. The view owns the content's local y (set every Update and at
// once by every scroll call); the content's top sits at the viewport's top when the offset is 0.
//
// The offset is in the view's local units: 0 shows the top of the content, maxOffset() (content
// height minus viewport height, at least 0) shows its bottom. Dragging moves the content with the
// finger, with rubber-band resistance past either end; let go, it coasts with the release
// velocity, decaying smoothly, and a critically damped spring brings any overshoot back to the
// end it passed. Motion follows Time::deltaTime and is exact in closed form, so it looks the same
// at any frame rate and is deterministic for fixed steps. The mouse wheel and scrollBy glide to
// their target; scrollTo and scrollToShow jump. Only one pointer drags the view at a time.
//
// When it wakes, the view adds a RectMask to its object if there is none (only what is inside the
// viewport is drawn and hit) and makes its own Image, if it has one, a raycast target so drags
// that start between the items still scroll.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace ck {

class Object;

class ScrollView : public ComponentOf<ScrollView>, public PointerHandler {
public:
    std::string contentChild;       // name of the content child; empty = the first child
    float deceleration = 3.0f;      // per second: a fling's speed decays as exp(-deceleration * t)
    float springFrequency = 14.0f;  // radians per second of the spring back from an overshoot
    float glideRate = 14.0f;        // per second: how fast scrollBy closes the gap to its target
    float wheelStep = 120.0f;       // design units per wheel notch
    float maxSpeed = 6000.0f;       // design units per second a fling may start with

    void Awake() override;
    void Update() override;

    // Jumps to offset, clamped to 0..maxOffset(); stops any motion. Not a number: ignored.
    void scrollTo(float offset);
    // Glides by delta (positive = towards the bottom of the content), clamped to the ends;
    // successive calls add up. Ignored while a finger drags the view, and when not a number.
    void scrollBy(float delta);
    // Jumps by the least amount that shows all of descendant's rectangle (its top when it is
    // taller than the viewport). False, and nothing moves, when it is not inside the content.
    bool scrollToShow(ObjectId descendant);

    [[nodiscard]] float offset() const noexcept { return state_.offset; }
    [[nodiscard]] float maxOffset() const;
    // 0 at the top, 1 at the bottom; 0 when the content fits the viewport.
    [[nodiscard]] float normalizedPosition() const;
    void setNormalizedPosition(float position);
    [[nodiscard]] float velocity() const noexcept { return state_.velocity; }  // offset units per second
    [[nodiscard]] bool isDragging() const noexcept { return state_.dragging; }
    // Still coasting, springing back or gliding.
    [[nodiscard]] bool isMoving() const noexcept;
    [[nodiscard]] ObjectId content() const;

    [[nodiscard]] bool handles(PointerEventType type) const override;
    void onBeginDrag(const PointerData& data) override;
    void onDrag(const PointerData& data) override;
    void onEndDrag(const PointerData& data) override;
    void onScroll(const PointerData& data) override;

private:
    struct State {
        float offset = 0;
        float velocity = 0;
        float pull = 0;       // while dragging: where the finger alone would put the offset
        float frameMove = 0;  // offset change from drags since the last Update
        bool dragging = false;
        bool released = false;  // the drag ended since the last Update
        int dragPointer = 0;
        bool gliding = false;
        float glideTarget = 0;
    };

    [[nodiscard]] Object* contentObject() const;
    [[nodiscard]] float viewHeight() const;
    [[nodiscard]] float shownFor(float pull) const;
    [[nodiscard]] float pullFor(float shown) const;
    void settle(float dt);
    void applyContent() const;

    State state_;
};

}  // namespace ck
