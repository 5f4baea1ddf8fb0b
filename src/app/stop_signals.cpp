#include "app/stop_signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "engine/core/assert.hpp"

namespace ck {

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT};

// A signal handler can reach nothing else: these are the only state it touches.
std::atomic<int> gCaught{0};
int gWakeWrite = -1;
bool gInstalled = false;
struct sigaction gPrevious[2];

static_assert(std::atomic<int>::is_always_lock_free, "read and written from a signal handler");

extern "C" void onStopSignal(int signal) {
    const int savedErrno = errno;
    int none = 0;
    gCaught.compare_exchange_strong(none, signal);
    // The pipe is non-blocking: once it holds a byte, more would only fill it.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gWakeWrite, &byte, 1);
    errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals() {
    CK_ASSERT(!gInstalled, "one StopSignals at a time");
    // Without the pipe (no descriptors left) the flag still works; only a blocked read of the
    // console's input would not wake for it.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = fds[0];
        gWakeWrite = fds[1];
    }
    gCaught.store(0);
    gInstalled = true;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking call returns EINTR and its loop looks at the flag. SA_RESETHAND
    // lets a second signal take its default course.
    action.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) ::sigaction(kStopSignals[i], &action, &gPrevious[i]);
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) ::sigaction(kStopSignals[i], &gPrevious[i], nullptr);
    if (wakeRead_ >= 0) ::close(wakeRead_);
    if (gWakeWrite >= 0) ::close(gWakeWrite);
    gWakeWrite = -1;
    gInstalled = false;
}

int StopSignals::signalNumber() const noexcept { return gCaught.load(); }

}  // namespace ck
