/*
 * Runs a program on its own with its output on a pipe, which the owner empties by polling.
 * Construction ends either with a running child and an open read end, or with neither and a failed
 * state. Polling drains the pipe to its end before asking for the exit status, so success means
 * the whole output was gathered.
 */
#include "app/background_command.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

extern char** environ;

namespace ck {

BackgroundCommand::BackgroundCommand(const std::vector<std::string>& arguments) {
    int ends[2];
    if (arguments.empty() || pipe2(ends, O_CLOEXEC) != 0) return;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The copy on standard output does not inherit close-on-exec, so it survives in the started
    // program while both original pipe ends close there.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&child_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Held open here, this write end would keep read from ever reporting the end of the output.
    close(ends[1]);
    if (spawned != 0 || fcntl(ends[0], F_SETFL, O_NONBLOCK) != 0) {
        close(ends[0]);
        if (spawned == 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        child_ = -1;
        return;
    }
    pipe_ = ends[0];
    state_ = State::Running;
}

BackgroundCommand::~BackgroundCommand() {
    if (pipe_ >= 0) close(pipe_);
    if (child_ > 0) {
        kill(child_, SIGKILL);
        while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

BackgroundCommand::State BackgroundCommand::poll() {
    if (state_ != State::Running) return state_;
    char buffer[256];
    while (pipe_ >= 0) {
        const ssize_t got = read(pipe_, buffer, sizeof buffer);
        if (got > 0) {
            output_.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            close(pipe_);
            pipe_ = -1;
        } else if (errno == EINTR) {
            continue;
        } else {
            if (errno == EAGAIN) return state_;
            close(pipe_);
            pipe_ = -1;
        }
    }
    // The output is complete; the program may take a moment more to exit.
    int status = 0;
    const pid_t reaped = waitpid(child_, &status, WNOHANG);
    if (reaped == 0) return state_;
    // The pid is no longer ours once reaped and may be given to another process, so the destructor
    // must not signal it.
    child_ = -1;
    const bool succeeded = reaped > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    state_ = succeeded ? State::Succeeded : State::Failed;
    return state_;
}

}  // namespace ck
