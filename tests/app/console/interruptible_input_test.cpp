#include "app/console/interruptible_input.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <istream>
#include <string>
#include <thread>

#include "app/console/command_reader.hpp"

namespace ck {
namespace {

using namespace std::chrono_literals;

struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        closeWrite();
        ::close(fds[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void write(const std::string& text) const { EXPECT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size())); }
    void closeWrite() {
        if (fds[1] >= 0) ::close(fds[1]);
        fds[1] = -1;
    }
    [[nodiscard]] int read() const { return fds[0]; }
    int fds[2] = {-1, -1};
};

TEST(InterruptibleInputTest, LinesPassThroughUntilTheInputEnds) {
    Pipe input;
    Pipe wake;
    input.write("tick 3\nstate");
    input.closeWrite();
    InterruptibleInput buffer(input.read(), wake.read());
    std::istream in(&buffer);
    std::string line;
    ASSERT_EQ(readConsoleLine(in, line), LineRead::Line);
    EXPECT_EQ(line, "tick 3");
    ASSERT_EQ(readConsoleLine(in, line), LineRead::Line);
    EXPECT_EQ(line, "state");
    EXPECT_EQ(readConsoleLine(in, line), LineRead::End);
}

// A wake ends the reading whether the input is silent or never ends (as /dev/zero does).
TEST(InterruptibleInputTest, AWakeEndsASilentOrEndlessInput) {
    for (const bool endless : {false, true}) {
        const char* what = endless ? "endless input" : "silent input";
        Pipe input;
        Pipe wake;
        // Non-blocking, so the feeder never waits on a reader that has stopped.
        if (endless) {
            ASSERT_EQ(::fcntl(input.fds[1], F_SETFL, O_NONBLOCK), 0);
        }
        std::atomic<bool> feeding{endless};
        std::thread feeder([&] {
            const std::string zeros(4096, '\0');
            while (feeding) (void)::write(input.fds[1], zeros.data(), zeros.size());
        });
        InterruptibleInput buffer(input.read(), wake.read());
        std::istream in(&buffer);
        auto reading = std::async(std::launch::async, [&in] {
            std::string line;
            return readConsoleLine(in, line);
        });
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(reading.wait_for(0s), std::future_status::timeout) << what << ": ended before the wake";
        wake.write("x");
        const bool ended = reading.wait_for(2s) == std::future_status::ready;
        EXPECT_TRUE(ended) << what;
        // A reader that missed the wake is let go, so the test ends either way.
        feeding = false;
        feeder.join();
        if (!ended) input.write("\n");
        const LineRead read = reading.get();
        // What an endless line had delivered by then is cut short; the console drops it.
        if (ended && !endless) {
            EXPECT_EQ(read, LineRead::End) << what;
        }
    }
}

}  // namespace
}  // namespace ck
