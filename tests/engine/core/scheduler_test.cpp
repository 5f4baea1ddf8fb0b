/*
 * Tests delayed calls, per-frame routines and messages by name, all aimed at one component on an
 * object called "bell". The component notes each call it accepts, and the tests advance time with
 * engine.frame and read the notes. Destroying the object must end whatever was scheduled for it.
 */
#include "engine/core/scheduler.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;

class Callee : public ComponentOf<Callee> {
public:
    // The return value tells the sender whether the method is known here. An accepted call is
    // noted as method, argument and frame number, such as "Ring:@31".
    bool call(std::string_view method, std::string_view argument) override {
        if (method != "Ring" && method != "Echo") return false;
        calls.push_back(std::string(method) + ":" + std::string(argument) + "@" +
                        std::to_string(engine().time().frameCount));
        return true;
    }
    std::vector<std::string> calls;
};

class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() {
        id = engine.world().create("bell");
        callee = &engine.world().at(id).addComponent<Callee>();
        engine.frame(kFrame);
    }
    Engine engine;
    ObjectId id;
    // Points into the world and dangles once the object is destroyed, so tests that destroy it
    // must not use this pointer afterwards.
    Callee* callee;
};

TEST_F(SchedulerTest, InvokeRunsAfterItsDelayOnce) {
    engine.scheduler().invoke(*callee, "Ring", 0.5f);
    EXPECT_TRUE(engine.scheduler().isInvoking(*callee, "Ring"));
    // Half a second is 30 frames; after 29 nothing may have run. The two frames that follow accept
    // a call in either one, and a count of 1 shows that it did not repeat.
    for (int i = 0; i < 29; ++i) engine.frame(kFrame);
    EXPECT_TRUE(callee->calls.empty());
    engine.frame(kFrame);
    engine.frame(kFrame);
    ASSERT_EQ(callee->calls.size(), 1u);
    EXPECT_FALSE(engine.scheduler().isInvoking(*callee, "Ring"));
}

TEST_F(SchedulerTest, InvokeOnADestroyedObjectNeverRuns) {
    engine.scheduler().invoke(*callee, "Ring", 0.1f);
    engine.world().destroy(id);
    for (int i = 0; i < 20; ++i) engine.frame(kFrame);  // must not touch the freed component
    EXPECT_EQ(engine.world().get(id), nullptr);
}

TEST_F(SchedulerTest, CancelledInvokeDoesNotRun) {
    engine.scheduler().invoke(*callee, "Ring", 0.1f);
    engine.scheduler().cancelInvokes(*callee);
    for (int i = 0; i < 20; ++i) engine.frame(kFrame);
    EXPECT_TRUE(callee->calls.empty());
}

TEST_F(SchedulerTest, RoutineRunsAtOnceThenOncePerFrameUntilItReturnsFalse) {
    int steps = 0;
    engine.scheduler().startRoutine(*callee, [&] { return ++steps < 3; });
    EXPECT_EQ(steps, 1);
    engine.frame(kFrame);
    EXPECT_EQ(steps, 2);
    engine.frame(kFrame);
    engine.frame(kFrame);
    EXPECT_EQ(steps, 3);
}

TEST_F(SchedulerTest, RoutineEndsWithItsOwner) {
    int steps = 0;
    engine.scheduler().startRoutine(*callee, [&] {
        ++steps;
        // The routine never ends by itself, so only the loss of its owner can stop it.
        return true;
    });
    engine.world().destroy(id);
    engine.frame(kFrame);
    // Counted after one more frame, so a last step in the frame of the destruction would be
    // accepted.
    const int atDestroy = steps;
    engine.frame(kFrame);
    EXPECT_EQ(steps, atDestroy);
}

TEST_F(SchedulerTest, MessagesReachTheNamedObjectsComponents) {
    EXPECT_TRUE(engine.sendMessage("bell", "Echo", "hello"));
    ASSERT_EQ(callee->calls.size(), 1u);
    // The first 11 characters leave out the frame number.
    EXPECT_EQ(callee->calls[0].substr(0, 11), "Echo:hello@");
    EXPECT_FALSE(engine.sendMessage("bell", "Unknown", ""));
    EXPECT_FALSE(engine.sendMessage("nobody", "Echo", ""));
}

}  // namespace
}  // namespace ck
