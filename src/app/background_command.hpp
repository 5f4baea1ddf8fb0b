// A program started without waiting for it: its standard output is gathered a little at a time
// from the frame loop, so a slow or hanging program never holds up a frame.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace ck {

class BackgroundCommand {
public:
    enum class State { Running, Succeeded, Failed };

    // Starts `arguments` (the first found on PATH), its input and errors sent nowhere. A program
    // that cannot be started is a command that has already failed.
    explicit BackgroundCommand(const std::vector<std::string>& arguments);
    BackgroundCommand(const BackgroundCommand&) = delete;
    BackgroundCommand& operator=(const BackgroundCommand&) = delete;
    // A program still running is killed and reaped, so none is left behind.
    ~BackgroundCommand();

    // Reads what the program has written so far, without blocking. Succeeded once it has exited
    // with 0 and its output is complete; Failed for any other end.
    [[nodiscard]] State poll();
    [[nodiscard]] const std::string& output() const noexcept { return output_; }

private:
    pid_t child_ = -1;
    int pipe_ = -1;
    State state_ = State::Failed;
    std::string output_;
};

}  // namespace ck
