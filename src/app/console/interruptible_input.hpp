// The console's input from a file descriptor, ending as soon as a wake descriptor becomes
// readable: a stop then ends the console's reading whether its input is silent (a pipe nobody
// writes to) or never ends (/dev/zero).
#pragma once

#include <array>
#include <streambuf>

namespace ck {

class InterruptibleInput : public std::streambuf {
public:
    // Neither descriptor is owned. A negative wakeFd never wakes.
    InterruptibleInput(int fd, int wakeFd) noexcept;

protected:
    // End of input once wakeFd is readable, even while fd still has data.
    int_type underflow() override;

private:
    int fd_;
    int wakeFd_;
    std::array<char, 4096> buffer_{};
};

}  // namespace ck
