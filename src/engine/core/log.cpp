#include "engine/core/log.hpp"

#include <cstdio>

namespace ck {

namespace {
// Bounded so a long run that nobody drains cannot grow without end.
constexpr std::size_t kMaxKeptLines = 4096;
}  // namespace

void Log::info(std::string_view line) { write("", line); }
void Log::warn(std::string_view line) { write("warning: ", line); }
void Log::error(std::string_view line) { write("error: ", line); }

void Log::write(std::string_view level, std::string_view line) {
    std::string text{level};
    text += line;
    if (echo_) std::fprintf(stderr, "%s\n", text.c_str());
    if (lines_.size() >= kMaxKeptLines) lines_.erase(lines_.begin());
    lines_.push_back(std::move(text));
}

std::vector<std::string> Log::drain() {
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
}

}  // namespace ck
