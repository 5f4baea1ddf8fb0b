// Command-line flags of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ck {

struct Options {
    std::optional<std::string> dataDir;
    std::optional<std::string> levels;
    std::optional<int> stage;  // 1-based, as the top bar shows it
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    bool mute = false;
    bool headless = false;
    std::uint64_t seed = 1;
};

// Either options to run with, or an exit: --help/--version print and exit 0, unknown flags and
// bad values print a message to stderr and exit 2.
struct ParsedOptions {
    Options options;
    std::optional<int> exitCode;
    std::string output;  // what to print (stdout for exit 0, stderr otherwise)
};

[[nodiscard]] ParsedOptions parseOptions(const std::vector<std::string>& arguments);

}  // namespace ck
