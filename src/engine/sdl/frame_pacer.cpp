#include "engine/sdl/frame_pacer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/time.hpp"

namespace ck {

namespace {

constexpr double kCapFrameSeconds = 1.0 / 60.0;

}  // namespace

FramePacer::FramePacer(bool vsync)
    : FramePacer(
          vsync, [] { return SDL_GetPerformanceCounter(); }, SDL_GetPerformanceFrequency(),
          [](double seconds) {
              // SDL_Delay sleeps whole milliseconds and may oversleep by one; stay under.
              const auto ms = static_cast<std::uint32_t>(std::floor(seconds * 1000.0));
              if (ms > 0) SDL_Delay(ms);
          }) {}

FramePacer::FramePacer(bool vsync, Counter counter, std::uint64_t frequency, Sleep sleep)
    : vsync_(vsync),
      counter_(std::move(counter)),
      frequency_(std::max<std::uint64_t>(1, frequency)),
      sleep_(std::move(sleep)) {}

double FramePacer::secondsSince(std::uint64_t mark) const {
    const std::uint64_t now = counter_();
    return now > mark ? static_cast<double>(now - mark) / static_cast<double>(frequency_) : 0.0;
}

float FramePacer::nextFrame() {
    const std::uint64_t now = counter_();
    float dt = kFixedFrameTime;
    if (started_) {
        const double elapsed = now > frameStart_
                                   ? static_cast<double>(now - frameStart_) / static_cast<double>(frequency_)
                                   : 0.0;
        dt = static_cast<float>(std::min(elapsed, static_cast<double>(kMaxFrameTime)));
    }
    frameStart_ = now;
    started_ = true;
    return dt;
}

void FramePacer::capFrame() {
    if (vsync_ || !started_) return;
    const double left = kCapFrameSeconds - secondsSince(frameStart_);
    if (left > 0) sleep_(left);
}

}  // namespace ck
