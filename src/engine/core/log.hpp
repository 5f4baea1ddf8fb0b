// The engine's log: every line goes to stderr (unless quiet) and is kept until drained,
// so the automation console can report the lines of each frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ck {

class Log {
public:
    void info(std::string_view line);
    void warn(std::string_view line);
    void error(std::string_view line);

    // Lines written since the last drain, oldest first.
    [[nodiscard]] std::vector<std::string> drain();
    [[nodiscard]] const std::vector<std::string>& pending() const noexcept { return lines_; }
    void setEcho(bool echo) noexcept { echo_ = echo; }

private:
    void write(std::string_view level, std::string_view line);
    std::vector<std::string> lines_;
    bool echo_ = true;
};

}  // namespace ck
