/*
 * Raises real signals inside the test process to check that StopSignals records them, wakes its
 * pipe and hands the old handlers back.
 */
#include "app/stop_signals.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <cstdlib>

namespace ck {
namespace {

// A zero timeout means no waiting, and poll consumes nothing, so a second call sees the pipe
// unchanged.
bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;
}

void otherHandler(int) {}

TEST(StopSignalsTest, EachSignalAsksToStopAndWakesThePipe) {
    const struct {
        int signal;
        // 128 plus the signal number: SIGTERM is 15, giving 143, and SIGINT is 2, giving 130.
        int exitCode;
    } cases[] = {{SIGTERM, 143}, {SIGINT, 130}};
    for (const auto& c : cases) {
        const StopSignals stop;
        EXPECT_FALSE(stop.requested());
        EXPECT_FALSE(readable(stop.wakeFd()));
        ASSERT_EQ(::raise(c.signal), 0);
        EXPECT_TRUE(stop.requested()) << c.signal;
        EXPECT_EQ(stop.signalNumber(), c.signal);
        EXPECT_EQ(stop.exitCode(), c.exitCode);
        EXPECT_TRUE(readable(stop.wakeFd())) << "a blocked read must wake";
        EXPECT_TRUE(readable(stop.wakeFd())) << "and stay woken for the next one";
    }
}

TEST(StopSignalsTest, TheHandlersBeforeComeBack) {
    struct sigaction mine {};
    mine.sa_handler = otherHandler;
    struct sigaction saved {};
    // Installed before StopSignals exists, so this is the handler it must bring back.
    ASSERT_EQ(::sigaction(SIGTERM, &mine, &saved), 0);
    { const StopSignals stop; }
    struct sigaction now {};
    // One call both restores the test runner's handler and reads the one in force.
    ASSERT_EQ(::sigaction(SIGTERM, &saved, &now), 0);
    EXPECT_EQ(now.sa_handler, &otherHandler);
}

// A shutdown that hangs can still be cut short: the second signal takes its default course.
TEST(StopSignalsDeathTest, ASecondSignalEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Reaching _Exit(0) would mean the second signal was survived, which fails the test.
    EXPECT_EXIT(
        {
            const StopSignals stop;
            ::raise(SIGINT);
            ::raise(SIGINT);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
}

}  // namespace
}  // namespace ck
