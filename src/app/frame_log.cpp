#include "app/frame_log.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace ck {

FrameLog::FrameLog() {
    if (const char* file = std::getenv("CK_FRAME_LOG"); file != nullptr && *file != '\0') file_ = file;
}

FrameLog::~FrameLog() {
    if (file_.empty() || times_.empty()) return;
    std::ofstream out(file_);
    for (const auto& t : times_) out << std::chrono::duration<double>(t - times_.front()).count() << '\n';
    if (!out) std::fprintf(stderr, "cratekeeper: cannot write the frame log %s\n", file_.string().c_str());
}

void FrameLog::presented() {
    if (!file_.empty()) times_.push_back(std::chrono::steady_clock::now());
}

}  // namespace ck
