/*
 * Tests the two steps that turn console input into commands. readConsoleLine takes one line at a
 * time from a stream and bounds its length; readCommand parses a line into a Command, or into an
 * error that gives a reason. The parsing tests run over tables of accepted and refused lines,
 * while the line tests use streams with lengths around kMaxConsoleLine or far beyond it.
 */
#include "app/console/command_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <istream>
#include <sstream>
#include <string>

#include "engine/ui/input_event.hpp"

namespace ck {
namespace {

// A row that leaves name out still checks it: the command's name must then be empty.
struct Good {
    const char* line;
    CommandKind kind;
    const char* name = "";
};

TEST(CommandReaderTest, ReadsEveryVerb) {
    // The name is only the first word after the verb, so the message row expects AndroidAgent and
    // not the words behind it. The last row must lose its outer blanks and the carriage return
    // that a CRLF line end leaves.
    const Good cases[] = {
        {"tick", CommandKind::Tick},
        {"tick 30", CommandKind::Tick},
        {"wait 1.5", CommandKind::Wait},
        {"tap btPlay", CommandKind::Tap, "btPlay"},
        {"tap stageTrans/#41", CommandKind::Tap, "stageTrans/#41"},
        {"tap-cell 3 4", CommandKind::TapCell},
        {"down btUp", CommandKind::Down, "btUp"},
        {"up btUp", CommandKind::Up, "btUp"},
        {"key back", CommandKind::Key, "back"},
        {"move lurd", CommandKind::Move},
        {"state", CommandKind::State},
        {"find Canvas/panelPause", CommandKind::Find, "Canvas/panelPause"},
        {"objects", CommandKind::Objects},
        {"pref _gold", CommandKind::Pref, "_gold"},
        {"set-pref _gold 500", CommandKind::SetPref, "_gold"},
        {"message AndroidAgent CallBackReward ok", CommandKind::Message, "AndroidAgent"},
        {"screenshot /tmp/a.png", CommandKind::Screenshot, "/tmp/a.png"},
        {"quit", CommandKind::Quit},
        {"paste", CommandKind::Paste},
        {"clipboard", CommandKind::Clipboard},
        {"  state  \r", CommandKind::State},
    };
    for (const Good& c : cases) {
        auto command = readCommand(c.line);
        ASSERT_TRUE(command.ok()) << c.line << ": " << command.error();
        EXPECT_EQ(command.value().kind, c.kind) << c.line;
        EXPECT_EQ(command.value().name, c.name) << c.line;
    }
}

TEST(CommandReaderTest, ReadsArguments) {
    EXPECT_EQ(readCommand("tick").value().frames, 1);
    EXPECT_EQ(readCommand("tick 30").value().frames, 30);
    EXPECT_DOUBLE_EQ(readCommand("wait 2.25").value().seconds, 2.25);
    // A negative column is read as given, so a cell is not held to a range starting at 0 here.
    const Command cell = readCommand("tap-cell -1 7").value();
    EXPECT_EQ(cell.column, -1);
    EXPECT_EQ(cell.row, 7);
    EXPECT_EQ(readCommand("move LuRd").value().letters, "lurd");
    // The lowest 32-bit value must not be refused as an overflow. It is spelled as a subtraction
    // because 2147483648 by itself does not fit an int.
    EXPECT_EQ(readCommand("set-pref _gold -2147483648").value().value, -2147483647 - 1);
    EXPECT_EQ(readCommand("key back").value().keyCode, key::kBack);
    EXPECT_EQ(readCommand("key z").value().keyCode, 'z');
    // The last part is the key; the parts before it are held, in the order typed.
    const Command redo = readCommand("key ctrl+shift+z").value();
    EXPECT_EQ(redo.keyCode, 'z');
    EXPECT_EQ(redo.held, (std::vector<int>{key::kCtrl, key::kShift}));
    EXPECT_TRUE(readCommand("key z").value().held.empty());
    // All text after the method is one argument with its spaces kept. Leaving it out gives an
    // empty argument, not an error.
    const Command message = readCommand("message AndroidAgent Reward some text here").value();
    EXPECT_EQ(message.method, "Reward");
    EXPECT_EQ(message.argument, "some text here");
    EXPECT_EQ(readCommand("message AndroidAgent Reward").value().argument, "");
}

TEST(CommandReaderTest, RefusesBadLinesWithAReason) {
    // One bad part refuses the whole line: a surplus word (tick 1 2), a unit (wait 2s), a wrong
    // letter (move lxr) or a number beyond 32 bits (9999999999). The rows tick 1000001 and wait
    // 1e9 are well formed but too large.
    const char* cases[] = {
        "",           "   ",          "dance",        "tick 0",         "tick -3",   "tick 1000001",
        "tick x",     "tick 1 2",     "wait",         "wait -1",        "wait nan",  "wait 1e9",
        "wait 2s",    "tap",          "tap a b",      "tap-cell 1",     "tap-cell a b",
        "key",        "key banana",   "move",         "move lxr",       "state now", "pref",
        "set-pref k", "set-pref k 9999999999",        "set-pref k 1.5", "message A", "quit now",
        "key ctrl+",  "key alt+v",    "key ctrl+banana", "paste now",  "clipboard x",
    };
    for (const char* line : cases) {
        auto command = readCommand(line);
        ASSERT_FALSE(command.ok()) << "'" << line << "' was accepted";
        EXPECT_FALSE(command.error().empty()) << line;
    }
}

TEST(CommandReaderTest, RefusesHugeAndBinaryLinesWithoutEchoingThemWhole) {
    const std::string huge(kMaxConsoleLine + 1, 'a');
    EXPECT_FALSE(readCommand(huge).ok());
    const std::string longVerb(5000, 'x');
    auto command = readCommand(longVerb);
    ASSERT_FALSE(command.ok());
    EXPECT_LT(command.error().size(), 200u);
    // The length is passed because the bytes contain a zero: 3 escapes and 7 letters make 10.
    // Without it the string would stop after two bytes.
    EXPECT_FALSE(readCommand(std::string("\xff\xfe\x00garbage", 10)).ok());
}

// Input that never ends a line: `size` bytes of 'x', then "\ntick\n", made on demand so the test
// itself holds no huge string.
class EndlessLine : public std::streambuf {
public:
    explicit EndlessLine(std::size_t size) : left_(size) {}

protected:
    // The stream calls this when the current chunk is used up. It serves 'x' chunks until left_ is
    // 0, then the tail once, then end of file on every further call.
    int_type underflow() override {
        if (left_ > 0) {
            const std::size_t n = std::min(left_, chunk_.size());
            std::fill_n(chunk_.begin(), n, 'x');
            left_ -= n;
            setg(chunk_.data(), chunk_.data(), chunk_.data() + n);
        } else if (!tailDone_) {
            tailDone_ = true;
            // The array has 7 chars, but the last is the terminating zero, which must not reach
            // the reader.
            setg(tail_, tail_, tail_ + 6);
        } else {
            return traits_type::eof();
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    std::size_t left_;
    std::array<char, 65536> chunk_{};
    char tail_[7] = "\ntick\n";
    bool tailDone_ = false;
};

TEST(ConsoleLineTest, AHugeLineIsCutAtTheLimitAndTheNextLineStillReads) {
    // 100 MiB, delivered as 1600 refills of the same 65536-byte chunk.
    EndlessLine source(100u << 20);
    std::istream in(&source);
    std::string line;
    ASSERT_EQ(readConsoleLine(in, line), LineRead::TooLong);
    EXPECT_EQ(line.size(), kMaxConsoleLine);
    EXPECT_LE(line.capacity(), 2 * kMaxConsoleLine) << "the reader must not grow with the input";
    ASSERT_EQ(readConsoleLine(in, line), LineRead::Line);
    EXPECT_EQ(line, "tick");
    EXPECT_EQ(readConsoleLine(in, line), LineRead::End);
}

TEST(ConsoleLineTest, LinesAtTheEdges) {
    const std::string atLimit(kMaxConsoleLine, 'a');
    // In order: a plain line, an empty one, one exactly at the limit, one a byte over it, and one
    // that ends with the input.
    std::istringstream in("state\n\n" + atLimit + "\n" + atLimit + "b\nquit");
    std::string line;
    ASSERT_EQ(readConsoleLine(in, line), LineRead::Line);
    EXPECT_EQ(line, "state");
    ASSERT_EQ(readConsoleLine(in, line), LineRead::Line);
    EXPECT_EQ(line, "");
    ASSERT_EQ(readConsoleLine(in, line), LineRead::Line);
    EXPECT_EQ(line, atLimit);
    // The surplus "b" must be dropped with its line, or the next read would return it instead of
    // "quit".
    EXPECT_EQ(readConsoleLine(in, line), LineRead::TooLong);
    ASSERT_EQ(readConsoleLine(in, line), LineRead::Line) << "a last line without a newline";
    EXPECT_EQ(line, "quit");
    EXPECT_EQ(readConsoleLine(in, line), LineRead::End);
}

}  // namespace
}  // namespace ck
