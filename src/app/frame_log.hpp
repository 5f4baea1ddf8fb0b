// For measuring frame pacing from outside: when the environment names a file in CK_FRAME_LOG,
// the windowed loop notes the time of every present and writes them there, one a line in seconds
// since the first, when the run ends. bench/window_cost.py reads it.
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

    void presented();

private:
    std::filesystem::path file_;
    std::vector<std::chrono::steady_clock::time_point> times_;
};

}  // namespace ck
