/*
 * Keeps three times for each frame in memory and writes them out only on destruction. The calls
 * must come in the order began, presenting, presented: the last one stores the frame, so a frame
 * never presented leaves no line.
 */
#include "app/frame_log.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace ck {

FrameLog::FrameLog() {
    if (const char* file = std::getenv("CK_FRAME_LOG"); file != nullptr && *file != '\0') file_ = file;
}

FrameLog::~FrameLog() {
    // Without frames the file is left untouched, and front() below needs at least one.
    if (file_.empty() || frames_.empty()) return;
    std::ofstream out(file_);
    const Clock::time_point origin = frames_.front().began;
    const auto seconds = [origin](Clock::time_point t) { return std::chrono::duration<double>(t - origin).count(); };
    for (const Frame& f : frames_)
        out << seconds(f.began) << ' ' << seconds(f.presenting) << ' ' << seconds(f.presented) << '\n';
    // A failed open shows up here too.
    if (!out) std::fprintf(stderr, "cratekeeper: cannot write the frame log %s\n", file_.string().c_str());
}

void FrameLog::began() {
    if (!file_.empty()) current_.began = Clock::now();
}

void FrameLog::presenting() {
    if (!file_.empty()) current_.presenting = Clock::now();
}

void FrameLog::presented() {
    if (file_.empty()) return;
    current_.presented = Clock::now();
    frames_.push_back(current_);
}

}  // namespace ck
