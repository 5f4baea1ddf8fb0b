// For measuring frame pacing from outside: when the environment names a file in CK_FRAME_LOG,
// the windowed loop notes, for every frame it shows, when the frame began, when it was handed to
// the present (after the pacer's sleep) and when its present returned, and writes them there when
// the run ends: one line a frame, the three in seconds since the first frame began.
// bench/window_cost.py reads it.
#pragma once

#include <chrono>
#include <filesystem>
#include <vector>

namespace ck {

class FrameLog {
public:
    FrameLog();  // reads CK_FRAME_LOG; without it every call does nothing
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;
    ~FrameLog();

    void began();
    void presenting();
    void presented();

private:
    using Clock = std::chrono::steady_clock;
    std::filesystem::path file_;
    struct Frame {
        Clock::time_point began, presenting, presented;
    };
    Frame current_;
    std::vector<Frame> frames_;
};

}  // namespace ck
