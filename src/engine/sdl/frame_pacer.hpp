// Real frame time for the windowed loop, from SDL's performance counter, and a cap on the frame
// rate that holds whatever the renderer claims.
//
// nextFrame() returns the seconds since the previous call, clamped to kMaxFrameTime so a pause
// (a dragged window, a debugger) does not fling tweens to their ends; the first call returns
// kFixedFrameTime. capFrame(), called when the frame is drawn and about to be presented, sleeps
// until it is due, one period after the previous one on a fixed schedule: the present comes
// after the sleep, so how long a frame took to make does not move when it is shown, and a sleep
// that oversleeps a little does not slow the average rate. Some renderers report vsync and
// still return from the present at once; only a present that really waited (at least three
// quarters of a period passed since the previous capFrame, with vsync reported) is trusted to
// pace the loop. The first frame, and a frame that is late (a slow frame, an idle wait between
// frames), is shown at once and starts the schedule again instead of rushing to catch up.
// Headless runs do not use this: they pass kFixedFrameTime themselves.
#pragma once

#include <cstdint>
#include <functional>

namespace ck {

class FramePacer {
public:
    using Counter = std::function<std::uint64_t()>;
    using Sleep = std::function<void(double seconds)>;

    static constexpr int kDefaultRefreshHz = 60;

    // refreshHz is the display's refresh rate; 0 or less when unknown (60 is assumed).
    FramePacer(bool vsync, int refreshHz);
    // For tests: a counter of ticks at frequency per second and a sleep that advances it.
    FramePacer(bool vsync, int refreshHz, Counter counter, std::uint64_t frequency, Sleep sleep);

    [[nodiscard]] float nextFrame();
    void capFrame();

    [[nodiscard]] double period() const noexcept { return period_; }

private:
    [[nodiscard]] double seconds(std::uint64_t from, std::uint64_t to) const;

    bool vsync_;
    double period_;
    Counter counter_;
    std::uint64_t frequency_;
    Sleep sleep_;
    std::uint64_t origin_ = 0;  // the counter at the first frame
    std::uint64_t frameStart_ = 0;
    std::uint64_t shownAt_ = 0;  // when the last capFrame let its frame be presented
    double due_ = 0;  // seconds after origin_ when the last frame was due to be presented
    bool started_ = false;
    bool shown_ = false;
};

}  // namespace ck
