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

// The second of two frames, each made in workSeconds and then presented in presentSeconds: how
// long the present blocked decides the sleep, so a renderer that claims vsync but returns at once
// is capped like one without vsync, and the sleep comes before the present.
TEST(FramePacerTest, SleepsOutTheRestOfAPeriodUnlessThePresentWaited) {
    struct Case {
        const char* what;
        bool vsync;
        int refreshHz;
        double workSeconds;     // from the frame's start until it is drawn
        double presentSeconds;  // what the present takes after the cap
        double expectedSleep;
    };
    const Case cases[] = {
        {"no vsync, quick frame", false, 0, 0.004, 0.001, 1.0 / 60 - 0.005},
        {"vsync claimed, present returned at once", true, 0, 0.004, 0.001, 1.0 / 60 - 0.005},
        {"vsync that waited for the display", true, 60, 0.004, 0.015, 0},
        {"a long present without vsync is made up", false, 60, 0.004, 0.008, 1.0 / 60 - 0.012},
        {"a known refresh rate sets the period", false, 120, 0.002, 0.001, 1.0 / 120 - 0.003},
        {"a slow frame sleeps nothing", false, 60, 0.040, 0.001, 0},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        FramePacer pacer = clock.pacer(c.vsync, c.refreshHz);
        (void)pacer.nextFrame();
        clock.advance(c.workSeconds);
        pacer.capFrame();
        clock.advance(c.presentSeconds);
        (void)pacer.nextFrame();
        clock.advance(c.workSeconds);
        clock.sleeps.clear();
        pacer.capFrame();
        const double slept = std::accumulate(clock.sleeps.begin(), clock.sleeps.end(), 0.0);
        EXPECT_NEAR(slept, c.expectedSleep, 2e-6) << c.what;
    }
}

// Frames that take different times to make are still let through one period apart.
TEST(FramePacerTest, FramesOfUnevenWorkAreShownOnTheBeat) {
    FakeClock clock;
    FramePacer pacer = clock.pacer(false);
    std::vector<std::uint64_t> shown;
    for (const double work : {0.002, 0.012, 0.001, 0.009, 0.015, 0.003}) {
        (void)pacer.nextFrame();
        clock.advance(work);
        pacer.capFrame();
        shown.push_back(clock.now);
        clock.advance(0.0005);  // the present
    }
    for (std::size_t i = 2; i < shown.size(); ++i)
        EXPECT_NEAR(static_cast<double>(shown[i] - shown[i - 1]) / 1e6, 1.0 / 60, 2e-6) << "frame " << i;
}

// Sleeps overshoot; a frame schedule fixed in advance makes up for it, so the average rate stays
// at the period and no single frame strays by more than the overshoot.
TEST(FramePacerTest, OvershootingSleepsKeepTheAverageRate) {
    FakeClock clock;
    clock.overshoot = 0.0003;
    FramePacer pacer = clock.pacer(false);
    (void)pacer.nextFrame();
    clock.advance(0.004);
    pacer.capFrame();  // the first frame is shown at once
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

// The first frame, and one after a stall or an idle wait, is shown at once, and the one after it a
// whole period later, not rushed to catch up.
TEST(FramePacerTest, ALateFrameStartsTheScheduleAgain) {
    FakeClock clock;
    FramePacer pacer = clock.pacer(false);
    (void)pacer.nextFrame();
    clock.advance(0.004);
    pacer.capFrame();
    EXPECT_TRUE(clock.sleeps.empty()) << "the first frame waited";
    clock.advance(0.5);  // waited for input
    (void)pacer.nextFrame();
    clock.advance(0.004);
    clock.sleeps.clear();
    pacer.capFrame();
    EXPECT_TRUE(clock.sleeps.empty());
    (void)pacer.nextFrame();
    clock.advance(0.004);
    pacer.capFrame();
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_NEAR(clock.sleeps[0], 1.0 / 60 - 0.004, 2e-6);
}

}  // namespace
}  // namespace ck
