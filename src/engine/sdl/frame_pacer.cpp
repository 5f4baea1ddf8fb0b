#include "engine/sdl/frame_pacer.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/time.hpp"

namespace ck {

namespace {

// A present that waited for the display returns about a period after the one before; one that
// comes back much sooner did not wait, whatever the renderer says.
constexpr double kWaitedShare = 0.75;
// A frame ready this much after its time is late: the schedule starts over from it. Below it, a
// sleep's usual overshoot is made up by the next sleep, so the rate stays exact.
constexpr double kLateShare = 0.05;

}  // namespace

FramePacer::FramePacer(bool vsync, int refreshHz)
    : FramePacer(
          vsync, refreshHz, [] { return SDL_GetPerformanceCounter(); }, SDL_GetPerformanceFrequency(),
          // SDL_Delay sleeps whole milliseconds; the frame schedule needs finer steps.
          [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }) {}

FramePacer::FramePacer(bool vsync, int refreshHz, Counter counter, std::uint64_t frequency, Sleep sleep)
    : vsync_(vsync),
      period_(1.0 / (refreshHz > 0 ? refreshHz : kDefaultRefreshHz)),
      counter_(std::move(counter)),
      frequency_(std::max<std::uint64_t>(1, frequency)),
      sleep_(std::move(sleep)) {}

double FramePacer::seconds(std::uint64_t from, std::uint64_t to) const {
    return to > from ? static_cast<double>(to - from) / static_cast<double>(frequency_) : 0.0;
}

float FramePacer::nextFrame() {
    const std::uint64_t now = counter_();
    float dt = kFixedFrameTime;
    if (started_) dt = static_cast<float>(std::min(seconds(frameStart_, now), static_cast<double>(kMaxFrameTime)));
    if (!started_) origin_ = now;
    frameStart_ = now;
    started_ = true;
    return dt;
}

void FramePacer::capFrame() {
    if (!started_) return;
    const std::uint64_t now = counter_();
    const double at = seconds(origin_, now);
    due_ += period_;
    // A present that blocked until the display took it leaves most of a period between two caps.
    const bool displayPaces = vsync_ && shown_ && seconds(shownAt_, now) >= kWaitedShare * period_;
    // The first frame has nothing to keep time with: it is shown as soon as it is ready.
    if (!shown_ || displayPaces || at > due_ + kLateShare * period_) {
        due_ = at;
    } else if (due_ > at) {
        sleep_(due_ - at);
    }
    shownAt_ = counter_();
    shown_ = true;
}

}  // namespace ck
