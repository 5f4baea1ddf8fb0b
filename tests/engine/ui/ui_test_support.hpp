// A small scene kit for the user-interface tests: an engine, rectangles that take pointer
// events, a probe that journals what it receives, and one-frame pointer gestures.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace ck::test {

inline constexpr float kFrame = 1.0f / 60;

struct Journal {
    std::vector<std::string> lines;
    [[nodiscard]] std::vector<std::string> take() { return std::exchange(lines, {}); }
};

// Takes the listed event types and journals each one it receives as "<tag>.<event>".
class Probe : public ComponentOf<Probe>, public PointerHandler {
public:
    Probe(Journal* journal, std::string tag, std::vector<PointerEventType> types)
        : journal_(journal), tag_(std::move(tag)), types_(std::move(types)) {}

    [[nodiscard]] bool handles(PointerEventType type) const override {
        return std::find(types_.begin(), types_.end(), type) != types_.end();
    }
    void onPointerDown(const PointerData& data) override { log("down", data); }
    void onPointerUp(const PointerData& data) override { log("up", data); }
    void onPointerEnter(const PointerData& data) override { log("enter", data); }
    void onPointerExit(const PointerData& data) override { log("exit", data); }
    void onPointerClick(const PointerData& data) override { log("click", data); }
    void onBeginDrag(const PointerData& data) override { log("beginDrag", data); }
    void onDrag(const PointerData& data) override { log("drag", data); }
    void onEndDrag(const PointerData& data) override { log("endDrag", data); }
    void onScroll(const PointerData& data) override { log("scroll", data); }

    PointerData last;

private:
    void log(const char* event, const PointerData& data) {
        last = data;
        journal_->lines.push_back(tag_ + "." + event);
    }

    Journal* journal_;
    std::string tag_;
    std::vector<PointerEventType> types_;
};

inline const std::vector<PointerEventType> kPressEvents{PointerEventType::Down, PointerEventType::Up,
                                                        PointerEventType::Enter, PointerEventType::Exit,
                                                        PointerEventType::Click};

class UiScene {
public:
    // A rectangle with a raycast-target Image, centred on position in its parent's space.
    ObjectId target(std::string name, Vec2 position, Vec2 size, ObjectId parent = {}) {
        const ObjectId id = world.create(std::move(name), parent);
        Object& object = world.at(id);
        object.transform.localPosition = {position.x, position.y, 0};
        object.size = size;
        object.addComponent<Image>().raycastTarget = true;
        return id;
    }
    Probe& probe(ObjectId id, std::string tag, std::vector<PointerEventType> types = kPressEvents) {
        return world.at(id).addComponent<Probe>(&journal, std::move(tag), std::move(types));
    }

    // Each gesture is one frame, as the platform would deliver it.
    void press(Vec2 at, int pointer = 0) { send(PointerEvent{PointerPhase::Down, at, pointer}); }
    void move(Vec2 to, int pointer = 0) { send(PointerEvent{PointerPhase::Move, to, pointer}); }
    void release(Vec2 at, int pointer = 0) { send(PointerEvent{PointerPhase::Up, at, pointer}); }
    void tap(Vec2 at, int pointer = 0) {
        engine.pushInput(PointerEvent{PointerPhase::Down, at, pointer});
        send(PointerEvent{PointerPhase::Up, at, pointer});
    }
    // A press dragged in equal steps, one frame each, then released at the end.
    void drag(Vec2 from, Vec2 to, int steps, bool lift = true) {
        press(from);
        for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps));
        if (lift) release(to);
    }
    void wheel(Vec2 at, float notches) { send(WheelEvent{at, notches}); }
    void send(const InputEvent& event) {
        engine.pushInput(event);
        engine.frame(kFrame);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }

    Journal journal;  // outlives the engine
    Engine engine;
    World& world = engine.world();
};

using Lines = std::vector<std::string>;

}  // namespace ck::test
