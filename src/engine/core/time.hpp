// Game clock. The windowed loop feeds real frame time (clamped); headless runs feed 1/60 s.
#pragma once

#include <cstdint>

namespace ck {

struct Time {
    double time = 0;         // seconds since start
    float deltaTime = 0;     // duration of the current frame
    std::uint64_t frameCount = 0;

    void advance(float dt) {
        deltaTime = dt;
        time += dt;
        ++frameCount;
    }
};

inline constexpr float kMaxFrameTime = 0.1f;
inline constexpr float kFixedFrameTime = 1.0f / 60.0f;

}  // namespace ck
