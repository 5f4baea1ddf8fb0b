// Reads one line of the automation console into a command. Pure: no engine, so it can be fuzzed.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"

namespace ck {

enum class CommandKind : std::uint8_t {
    Tick, Wait, Tap, TapCell, Down, Up, Key, Move, State, Find, Objects, Pref, SetPref, Message,
    Screenshot, Quit, Paste, Clipboard, Settle,
};

struct Command {
    CommandKind kind = CommandKind::State;
    std::string name;      // object name or path, key name, pref key, file, message object
    std::string method;    // message method
    std::string argument;  // message argument (rest of the line, may hold spaces)
    std::string letters;   // move letters, lower case
    int frames = 1;        // tick
    double seconds = 0;    // wait
    int column = 0;        // tap-cell
    int row = 0;
    std::int32_t value = 0;  // set-pref
    int keyCode = 0;         // key
    std::vector<int> held;   // key: Ctrl and Shift held around it ("key ctrl+shift+z")
    std::string text;        // paste: the lines after the command, up to a blank line
};

inline constexpr std::size_t kMaxConsoleLine = 1 << 20;
inline constexpr int kMaxTickFrames = 1'000'000;
inline constexpr double kMaxWaitSeconds = 36'000;

[[nodiscard]] Result<Command> readCommand(std::string_view line);

enum class LineRead : std::uint8_t { Line, TooLong, End };

// Reads up to the next "\n" (dropped) or the end of input into `line`, keeping at most kMaxConsoleLine
// characters: a longer line is consumed to its end and reported TooLong (with `line` holding its first
// kMaxConsoleLine characters), so a line of any length costs bounded memory. End only when nothing
// was left to read.
[[nodiscard]] LineRead readConsoleLine(std::istream& in, std::string& line);

}  // namespace ck
