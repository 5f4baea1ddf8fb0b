#include "engine/sdl/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.hpp"

namespace ck {
namespace {

// A clock of microsecond ticks that only moves when told (or slept).
struct FakeClock {
    std::uint64_t now = 1'000'000;
    std::vector<double> sleeps;
    void advance(double seconds) { now += static_cast<std::uint64_t>(seconds * 1e6 + 0.5); }
    FramePacer pacer(bool vsync) {
        return FramePacer(
            vsync, [this] { return now; }, 1'000'000,
            [this](double s) {
                sleeps.push_back(s);
                advance(s);
            });
    }
};

TEST(FramePacerTest, FrameTimeIsMeasuredAndClamped) {
    FakeClock clock;
    FramePacer pacer = clock.pacer(true);
    EXPECT_FLOAT_EQ(pacer.nextFrame(), kFixedFrameTime);  // nothing to measure yet
    struct Step {
        double elapsed;
        float expected;
    };
    for (const Step s :
         {Step{0.030, 0.030f}, Step{0.004, 0.004f}, Step{2.0, kMaxFrameTime}, Step{0.0, 0.0f}}) {
        clock.advance(s.elapsed);
        EXPECT_NEAR(pacer.nextFrame(), s.expected, 1e-6) << "after " << s.elapsed << " s";
    }
}

TEST(FramePacerTest, WithoutVsyncTheRestOfASixtiethIsSleptOut) {
    FakeClock clock;
    FramePacer pacer = clock.pacer(false);
    (void)pacer.nextFrame();
    clock.advance(0.005);  // a quick frame
    pacer.capFrame();
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_NEAR(clock.sleeps[0], 1.0 / 60 - 0.005, 1e-5);
    EXPECT_NEAR(pacer.nextFrame(), 1.0 / 60, 1e-5);

    clock.advance(0.040);  // a slow frame: no sleep on top
    pacer.capFrame();
    EXPECT_EQ(clock.sleeps.size(), 1u);
}

TEST(FramePacerTest, WithVsyncThePresentPacesAndNothingSleeps) {
    FakeClock clock;
    FramePacer pacer = clock.pacer(true);
    (void)pacer.nextFrame();
    clock.advance(0.001);
    pacer.capFrame();
    EXPECT_TRUE(clock.sleeps.empty());
}

}  // namespace
}  // namespace ck
