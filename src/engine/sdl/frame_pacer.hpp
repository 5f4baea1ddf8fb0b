// Real frame time for the windowed loop, from SDL's performance counter.
//
// nextFrame() returns the seconds since the previous call, clamped to kMaxFrameTime so a pause
// (a dragged window, a debugger) does not fling tweens to their ends; the first call returns
// kFixedFrameTime. When the display does not pace presents (no vsync), capFrame() sleeps out the
// rest of a 1/60 s frame. Headless runs do not use this: they pass kFixedFrameTime themselves.
#pragma once

#include <cstdint>
#include <functional>

namespace ck {

class FramePacer {
public:
    using Counter = std::function<std::uint64_t()>;
    using Sleep = std::function<void(double seconds)>;

    explicit FramePacer(bool vsync);
    // For tests: a counter of ticks at frequency per second and a sleep that advances it.
    FramePacer(bool vsync, Counter counter, std::uint64_t frequency, Sleep sleep);

    [[nodiscard]] float nextFrame();
    void capFrame();

private:
    [[nodiscard]] double secondsSince(std::uint64_t mark) const;

    bool vsync_;
    Counter counter_;
    std::uint64_t frequency_;
    Sleep sleep_;
    std::uint64_t frameStart_ = 0;
    bool started_ = false;
};

}  // namespace ck
