#include "engine/sdl/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/core/time.hpp"

namespace ck {
namespace {

// A clock of microsecond ticks that only moves when told (or slept, by the slept time plus an
// overshoot, as a real sleep does).
struct FakeClock {
    std::uint64_t now = 1'000'000;
    double overshoot = 0;
    std::vector<double> sleeps;
    void advance(double seconds) { now += static_cast<std::uint64_t>(seconds * 1e6 + 0.5); }
    FramePacer pacer(bool vsync, int refreshHz = 0) {
        return FramePacer(
            vsync, refreshHz, [this] { return now; }, 1'000'000,
            [this](double s) {
                sleeps.push_back(s);
                advance(s + overshoot);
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

// How long the present took decides the sleep: a renderer that claims vsync but returns at once is
// capped like one without vsync.
TEST(FramePacerTest, SleepsOutTheRestOfAPeriodUnlessThePresentWaited) {
    struct Case {
        const char* what;
        bool vsync;
        int refreshHz;
        double frameSeconds;  // from the frame's start until after its present
        double expectedSleep;
    };
    const Case cases[] = {
        {"no vsync, quick frame", false, 0, 0.005, 1.0 / 60 - 0.005},
        {"vsync claimed, present returned at once", true, 0, 0.002, 1.0 / 60 - 0.002},
        {"vsync that waited for the display", true, 60, 0.0166, 0},
        {"a known refresh rate sets the period", false, 120, 0.002, 1.0 / 120 - 0.002},
        {"a slow frame sleeps nothing", false, 60, 0.040, 0},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        FramePacer pacer = clock.pacer(c.vsync, c.refreshHz);
        (void)pacer.nextFrame();
        clock.advance(c.frameSeconds);
        pacer.capFrame();
        const double slept = std::accumulate(clock.sleeps.begin(), clock.sleeps.end(), 0.0);
        EXPECT_NEAR(slept, c.expectedSleep, 2e-6) << c.what;
    }
}

// Sleeps overshoot; a frame schedule fixed in advance makes up for it, so the average rate stays
// at the period and no single frame strays by more than the overshoot.
TEST(FramePacerTest, OvershootingSleepsKeepTheAverageRate) {
    FakeClock clock;
    clock.overshoot = 0.0003;
    FramePacer pacer = clock.pacer(false);
    (void)pacer.nextFrame();
    const std::uint64_t start = clock.now;
    constexpr int kFrames = 600;
    for (int i = 0; i < kFrames; ++i) {
        clock.advance(0.004);
        pacer.capFrame();
        const float dt = pacer.nextFrame();
        EXPECT_NEAR(dt, 1.0 / 60, 0.0004) << "frame " << i;
    }
    const double seconds = static_cast<double>(clock.now - start) / 1e6;
    EXPECT_NEAR(seconds, kFrames / 60.0, 0.001);
}

// After a stall or an idle wait the next frame gets a whole period, not a rush to catch up.
TEST(FramePacerTest, ALateFrameStartsTheScheduleAgain) {
    FakeClock clock;
    FramePacer pacer = clock.pacer(false);
    (void)pacer.nextFrame();
    clock.advance(0.004);
    pacer.capFrame();
    clock.advance(0.5);  // waited for input
    (void)pacer.nextFrame();
    clock.advance(0.004);
    clock.sleeps.clear();
    pacer.capFrame();
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_NEAR(clock.sleeps[0], 1.0 / 60 - 0.004, 2e-6);
}

}  // namespace
}  // namespace ck
