#include "engine/ui/pointer_events.hpp"

#include <gtest/gtest.h>

#include "ui_test_support.hpp"

namespace ck {
namespace {

using test::Lines;

class PointerEventsTest : public ::testing::Test, public test::UiScene {
protected:
    // A held control as the direction controls are wired: down or enter starts, up or exit ends.
    PointerEvents& holdControl(const std::string& name, Vec2 at) {
        auto& events = world.at(target(name, at, {100, 100})).addComponent<PointerEvents>();
        const auto start = [this, name](const PointerData&) { journal.lines.push_back(name + " start"); };
        const auto end = [this, name](const PointerData&) { journal.lines.push_back(name + " end"); };
        events.onDown = start;
        events.onEnter = start;
        events.onUp = end;
        events.onExit = end;
        return events;
    }
};

TEST_F(PointerEventsTest, EverySlideAndReleaseEndsTheHoldItStarted) {
    holdControl("up", {100, 100});
    holdControl("left", {220, 100});
    frames(1);

    press({100, 100});
    move({220, 100});
    release({220, 100});
    EXPECT_EQ(journal.take(), (Lines{"up start", "up end", "left start", "up end", "left end"}));
}

TEST_F(PointerEventsTest, TakesOnlyTheEventsWhoseSlotIsSet) {
    const ObjectId piece = target("piece", {100, 100}, {100, 100});
    probe(piece, "board", {PointerEventType::Down, PointerEventType::Up, PointerEventType::Click});
    const ObjectId tap = target("tap", {0, 0}, {100, 100}, piece);
    auto& events = world.at(tap).addComponent<PointerEvents>();
    events.onClick = [this](const PointerData& data) {
        journal.lines.push_back("tap.click at " + std::to_string(static_cast<int>(data.position.x)));
    };
    frames(1);

    this->tap({100, 100});
    EXPECT_EQ(journal.take(), (Lines{"board.down", "board.up", "tap.click at 100"}));
}

TEST_F(PointerEventsTest, SlotMayClearItselfWhileItRuns) {
    auto& events = world.at(target("once", {100, 100}, {100, 100})).addComponent<PointerEvents>();
    Lines calls;
    // The capture is big enough to live on the heap, so running on after the slot let go of the
    // callable would read freed memory (the sanitizer build reports it).
    events.onClick = [&events, &calls, label = std::string(100, 'x')](const PointerData&) {
        events.onClick = nullptr;
        calls.push_back(label);
    };
    frames(1);
    tap({100, 100});
    tap({100, 100});
    EXPECT_EQ(calls, (Lines{std::string(100, 'x')}));
    EXPECT_FALSE(events.handles(PointerEventType::Click));
}

}  // namespace
}  // namespace ck
