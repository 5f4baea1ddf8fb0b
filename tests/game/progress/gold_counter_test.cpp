/*
 * Checks countGold, which moves a number and the text that shows it to a new amount within one
 * second. CounterRig makes an owner component holding the number and a separate label; the tests
 * start a count, step the engine frame by frame and compare the two. The count writes into a field
 * of its owner by reference, so it must end when the owner does.
 */
#include "game/progress/gold_counter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/ui/text.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;

// Any component that counts: it owns its counter state.
class Counting : public ComponentOf<Counting> {
public:
    std::int32_t myScore = 0;
};

struct CounterRig {
    CounterRig() {
        engine.scenes().registerScene(0, {"counter", [this](SceneBuild& build) {
                                              build.step([this] {
                                                  World& world = engine.world();
                                                  owner = world.create("owner");
                                                  world.at(owner).addComponent<Counting>();
                                                  label = world.create("label");
                                                  world.at(label).addComponent<Text>();
                                              });
                                          }});
        engine.scenes().loadNow(0);
        engine.frame(kFrame);
    }
    // The reference is good only while the owner object exists, so it must not be used after the
    // owner is destroyed.
    Counting& counting() { return *engine.world().at(owner).getComponent<Counting>(); }
    [[nodiscard]] std::string shown() { return engine.world().at(label).getComponent<Text>()->text; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }

    Engine engine;
    ObjectId owner, label;
};

struct CountCase {
    std::int32_t from;
    std::int32_t to;
};

class GoldCounterTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(GoldCounterTest, CountsInOneSecondThroughEveryValueToTheExactEnd) {
    const auto [from, to] = GetParam();
    CounterRig rig;
    Counting& owner = rig.counting();
    owner.myScore = from;
    countGold(owner, owner.myScore, rig.label, to);

    std::vector<std::int32_t> shown;
    // Stops one frame short of the full second, so that the last step to the exact amount can be
    // checked by itself.
    for (int i = 0; i < 59; ++i) {
        rig.frames(1);
        shown.push_back(std::stoi(rig.shown()));
        EXPECT_EQ(owner.myScore, shown.back()) << "the text shows the counter state, frame " << i;
    }
    // Neighbours may be equal: 42 to 42 shows the same number throughout, and a small amount can
    // stand still for a frame.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        if (to >= from) {
            EXPECT_GE(shown[i], shown[i - 1]) << i;
        } else {
            EXPECT_LE(shown[i], shown[i - 1]) << i;
        }
    }
    // Only 0 to 99999 passes this condition. With a difference of 70, rounding may already show
    // the final amount on frame 59.
    if (to - from > 5000) {
        EXPECT_LT(shown.back(), to) << "still counting just before 1 s";
    }
    rig.frames(1);
    EXPECT_EQ(rig.shown(), std::to_string(to));
    EXPECT_EQ(owner.myScore, to);
    // A finished count must leave no tween behind in the engine.
    EXPECT_EQ(rig.engine.tweens().activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Amounts, GoldCounterTest,
                         ::testing::Values(CountCase{100, 170}, CountCase{170, 20}, CountCase{0, 99999},
                                           CountCase{42, 42}));

TEST(GoldCounterTest, TheLaterOfTwoCountsLeavesTheNewestAmount) {
    CounterRig rig;
    Counting& owner = rig.counting();
    owner.myScore = 100;
    countGold(owner, owner.myScore, rig.label, 170);
    rig.frames(30);
    const int midway = owner.myScore;
    // The first count is due to end at frame 60 and this one at frame 90, so both run for 30
    // frames. The first must not pull the number below midway or leave 170 at the end.
    countGold(owner, owner.myScore, rig.label, 240);
    for (int i = 0; i < 60; ++i) {
        rig.frames(1);
        const int shown = std::stoi(rig.shown());
        EXPECT_GE(shown, midway) << "the second count starts where the first had got to";
        EXPECT_LE(shown, 240);
    }
    EXPECT_EQ(rig.shown(), "240") << "the one that ends last leaves the newest amount";
    EXPECT_EQ(owner.myScore, 240);
    EXPECT_EQ(rig.engine.tweens().activeCount(), 0u);
}

TEST(GoldCounterTest, StopsWithItsOwnerAndSkipsAMissingText) {
    CounterRig rig;
    Counting& owner = rig.counting();
    owner.myScore = 0;
    countGold(owner, owner.myScore, rig.label, 600);
    rig.frames(20);
    const std::string atDestroy = rig.shown();
    rig.engine.world().destroy(rig.owner);
    // The count had 40 frames left, so 60 are enough for any late write to show. Only the label is
    // read from here on, because owner may refer to a component that is gone.
    rig.frames(60);
    EXPECT_EQ(rig.shown(), atDestroy) << "a count never writes after its owner is gone";

    CounterRig second;
    Counting& counting = second.counting();
    counting.myScore = 10;
    // An empty id names no label; the number must still reach 20 without one.
    countGold(counting, counting.myScore, ObjectId{}, 20);
    second.frames(60);
    EXPECT_EQ(counting.myScore, 20);
}

}  // namespace
}  // namespace ck
