/*
 * Feeds a stream from a raw descriptor, one buffer at a time, waiting in poll for the input or the
 * wake descriptor, whichever comes first.
 */
#include "app/console/interruptible_input.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace ck {

InterruptibleInput::InterruptibleInput(int fd, int wakeFd) noexcept : fd_(fd), wakeFd_(wakeFd) {}

InterruptibleInput::int_type InterruptibleInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        // poll() skips a negative descriptor, so without a wake pipe this is a plain read.
        pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return traits_type::eof();
        }
        // Checked before the input, so that input which is always ready cannot put off the end.
        // Any event counts, a hang-up or an error too.
        if (fds[0].revents != 0) return traits_type::eof();
        if (fds[1].revents == 0) continue;
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
            return traits_type::to_int_type(buffer_[0]);
        }
        // An interrupted or empty-handed read goes back to poll; a read of 0 bytes is the real
        // end.
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return traits_type::eof();
    }
}

}  // namespace ck
