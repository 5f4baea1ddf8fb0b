#include "app/background_command.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace ck {
namespace {

BackgroundCommand::State waitForEnd(BackgroundCommand& command) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto state = command.poll();
    while (state == BackgroundCommand::State::Running && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state = command.poll();
    }
    return state;
}

TEST(BackgroundCommandTest, GathersTheOutputAndTellsSuccessFromFailure) {
    using State = BackgroundCommand::State;
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        State end;
        std::string output;
    };
    const Case cases[] = {
        {"Answers", {"printf", "false\n"}, State::Succeeded, "false\n"},
        // More than a pipe holds: the program would block for good if the output were not read
        // while it runs.
        {"LongOutput", {"head", "-c", "300000", "/dev/zero"}, State::Succeeded, std::string(300000, '\0')},
        {"ExitsWithAnError",
         {"sh", "-c", "printf partial; echo noise >&2; exit 3"},
         State::Failed,
         "partial"},
        {"Missing", {"ck-no-such-program"}, State::Failed, ""},
        {"NothingToRun", {}, State::Failed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundCommand command(c.arguments);
        EXPECT_EQ(waitForEnd(command), c.end);
        EXPECT_EQ(command.output(), c.output);
        EXPECT_EQ(command.poll(), c.end);  // the end stays
    }
}

TEST(BackgroundCommandTest, NeverWaitsForAProgramAndLeavesNoneBehind) {
    {
        BackgroundCommand command({"sleep", "30"});
        EXPECT_EQ(command.poll(), BackgroundCommand::State::Running);
    }
    // Killed and reaped: this process has no child left, running or exited.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace ck
