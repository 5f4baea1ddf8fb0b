// SIGTERM and SIGINT as a request to end the game: the loops see it where they look for a quit
// and end the same way, progress committed, instead of the process dying in the middle of a frame.
#pragma once

namespace ck {

class StopSignals {
public:
    // Installs the handlers for this object's life; one at a time. A second signal after the
    // first ends the process at once, so a shutdown that hangs can still be cut short.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    StopSignals(StopSignals&&) = delete;
    StopSignals& operator=(StopSignals&&) = delete;

    [[nodiscard]] bool requested() const noexcept { return signalNumber() != 0; }
    // The signal that asked, 0 until one did.
    [[nodiscard]] int signalNumber() const noexcept;
    // Becomes readable at the first signal and stays so, for a poll() on input to wake on.
    [[nodiscard]] int wakeFd() const noexcept { return wakeRead_; }
    // What the process ends with after a stop: 128 + the signal, as shells report a signal.
    [[nodiscard]] int exitCode() const noexcept { return 128 + signalNumber(); }

private:
    int wakeRead_ = -1;
};

}  // namespace ck
