#include "engine/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/scroll_motion.hpp"

namespace ck {
namespace {

// Below these the motion is invisible, so it is ended exactly on its rest position.
constexpr float kRestDistance = 0.25f;
constexpr float kRestSpeed = 5.0f;
// Time constant of the release-velocity estimate: long enough to smooth uneven touch samples,
// short enough that a finger that stopped before lifting gives no fling.
constexpr float kVelocitySmoothing = 0.03f;

}  // namespace

void ScrollView::Awake() {
    Object& self = object();
    if (self.getComponent<RectMask>() == nullptr) self.addComponent<RectMask>();
    if (Image* background = self.getComponent<Image>()) background->raycastTarget = true;
    applyContent();
}

Object* ScrollView::contentObject() const {
    const Object& self = object();
    const ObjectId id = contentChild.empty()
                            ? (self.children().empty() ? ObjectId{} : self.children().front())
                            : self.world().findChild(self.id(), contentChild);
    return self.world().get(id);
}

ObjectId ScrollView::content() const {
    const Object* found = contentObject();
    return found != nullptr ? found->id() : ObjectId{};
}

float ScrollView::viewHeight() const {
    return object().size.y;
}

float ScrollView::maxOffset() const {
    const Object* found = contentObject();
    if (found == nullptr) return 0;
    const float height = found->size.y * std::abs(found->transform.localScale.y);
    return std::max(0.0f, height - viewHeight());
}

float ScrollView::normalizedPosition() const {
    const float max = maxOffset();
    return max > 0 ? std::clamp(state_.offset / max, 0.0f, 1.0f) : 0.0f;
}

void ScrollView::setNormalizedPosition(float position) {
    if (!std::isfinite(position)) return;
    scrollTo(std::clamp(position, 0.0f, 1.0f) * maxOffset());
}

bool ScrollView::isMoving() const noexcept {
    return state_.gliding || state_.velocity != 0 || state_.offset < 0 || state_.offset > maxOffset();
}

float ScrollView::shownFor(float pull) const {
    const float max = maxOffset();
    if (pull < 0) return scroll::rubberBand(pull, viewHeight());
    if (pull > max) return max + scroll::rubberBand(pull - max, viewHeight());
    return pull;
}

float ScrollView::pullFor(float shown) const {
    const float max = maxOffset();
    if (shown < 0) return scroll::rubberBandPull(shown, viewHeight());
    if (shown > max) return max + scroll::rubberBandPull(shown - max, viewHeight());
    return shown;
}

void ScrollView::scrollTo(float offset) {
    if (!std::isfinite(offset)) return;
    state_.offset = std::clamp(offset, 0.0f, maxOffset());
    state_.velocity = 0;
    state_.gliding = false;
    state_.pull = state_.offset;
    applyContent();
}

void ScrollView::scrollBy(float delta) {
    if (!std::isfinite(delta) || state_.dragging) return;
    const float from = state_.gliding ? state_.glideTarget : state_.offset;
    state_.glideTarget = std::clamp(from + delta, 0.0f, maxOffset());
    state_.gliding = true;
    state_.velocity = 0;
}

bool ScrollView::scrollToShow(ObjectId descendant) {
    Object* found = contentObject();
    if (found == nullptr) return false;
    World& world = object().world();
    bool inside = false;
    for (const Object* o = world.get(descendant); o != nullptr && !inside; o = world.get(o->parent())) {
        inside = o->id() == found->id();
    }
    if (!inside) return false;
    // The target's place must be current: a grid may not have laid out its newest children yet.
    if (auto* grid = found->getComponent<GridLayout>()) grid->layoutIfNeeded();
    applyContent();

    const Affine2 toView = world.worldMatrix(objectId()).inverse() * world.worldMatrix(descendant);
    const Vec2 half = world.at(descendant).size * 0.5f;
    float top = toView.apply({-half.x, -half.y}).y;
    float bottom = top;
    for (const Vec2 corner : {Vec2{half.x, -half.y}, Vec2{-half.x, half.y}, Vec2{half.x, half.y}}) {
        const float y = toView.apply(corner).y;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // From view space to content space: the content's top is at -height / 2 - offset.
    const float shift = viewHeight() * 0.5f + state_.offset;
    top += shift;
    bottom += shift;
    float target = state_.offset;
    if (top < target || bottom - top > viewHeight()) {
        target = top;
    } else if (bottom > target + viewHeight()) {
        target = bottom - viewHeight();
    }
    scrollTo(target);
    return true;
}

bool ScrollView::handles(PointerEventType type) const {
    return type == PointerEventType::Drag || type == PointerEventType::Scroll;
}

void ScrollView::onBeginDrag(const PointerData& data) {
    if (state_.dragging) return;
    state_.dragging = true;
    state_.released = false;
    state_.dragPointer = data.pointerId;
    state_.gliding = false;
    state_.velocity = 0;
    state_.frameMove = 0;
    // Catching a list in mid-overshoot must not make it jump: start from the pull it shows.
    state_.pull = pullFor(state_.offset);
}

void ScrollView::onDrag(const PointerData& data) {
    if (!state_.dragging || data.pointerId != state_.dragPointer) return;
    const World& world = object().world();
    const float dy = world.worldMatrix(objectId()).inverse().applyVector(data.delta).y;
    state_.pull -= dy;  // the content follows the finger, so the offset moves against it
    const float shown = shownFor(state_.pull);
    state_.frameMove += shown - state_.offset;
    state_.offset = shown;
    applyContent();
}

void ScrollView::onEndDrag(const PointerData& data) {
    if (!state_.dragging || data.pointerId != state_.dragPointer) return;
    state_.dragging = false;
    state_.released = true;
}

void ScrollView::onScroll(const PointerData& data) {
    scrollBy(-data.scroll * wheelStep);
}

void ScrollView::Update() {
    // The content's height must be current before the ends are worked out; a grid below us
    // would otherwise only catch up after this Update and the content would jump a frame late.
    if (Object* found = contentObject()) {
        if (auto* grid = found->getComponent<GridLayout>()) grid->layoutIfNeeded();
    }
    const Time* time = services().find<const Time>();
    const float dt = time != nullptr ? time->deltaTime : 0.0f;
    const bool justReleased = std::exchange(state_.released, false);
    if (dt <= 0) {
        applyContent();
        return;
    }
    // A lift usually arrives a frame after the last movement; that still frame is not a sign
    // that the finger stopped, so it does not count against the fling.
    if (state_.dragging || (justReleased && state_.frameMove != 0)) {
        const float sample = state_.frameMove / dt;
        const float weight = 1.0f - std::exp(-dt / kVelocitySmoothing);
        state_.velocity =
            std::clamp(state_.velocity + (sample - state_.velocity) * weight, -maxSpeed, maxSpeed);
    } else if (!justReleased) {
        settle(dt);
    }
    state_.frameMove = 0;
    applyContent();
}

void ScrollView::settle(float dt) {
    const float max = maxOffset();
    State& s = state_;
    if (s.gliding) {
        s.glideTarget = std::clamp(s.glideTarget, 0.0f, max);  // the content may have shrunk
        s.offset += (s.glideTarget - s.offset) * (1.0f - std::exp(-glideRate * dt));
        if (std::abs(s.glideTarget - s.offset) < kRestDistance) {
            s.offset = s.glideTarget;
            s.gliding = false;
        }
        return;
    }
    if (s.offset < 0 || s.offset > max) {
        const float end = s.offset < 0 ? 0.0f : max;
        const scroll::Motion next = scroll::springTowards({s.offset, s.velocity}, end, springFrequency, dt);
        s.offset = next.position;
        s.velocity = next.velocity;
        if (std::abs(s.offset - end) < kRestDistance && std::abs(s.velocity) < kRestSpeed) {
            s.offset = end;
            s.velocity = 0;
        }
        return;
    }
    if (std::abs(s.velocity) < kRestSpeed) {
        s.velocity = 0;
        return;
    }
    const scroll::Motion next = scroll::coast({s.offset, s.velocity}, deceleration, dt);
    s.offset = next.position;
    s.velocity = next.velocity;
}

void ScrollView::applyContent() const {
    Object* found = contentObject();
    if (found == nullptr) return;
    const float height = found->size.y * std::abs(found->transform.localScale.y);
    found->transform.localPosition.y = -viewHeight() * 0.5f + height * 0.5f - state_.offset;
}

}  // namespace ck
