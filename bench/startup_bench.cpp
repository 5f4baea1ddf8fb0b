// Process start to first frame, and resident memory at idle, of the real game program: headless
// (first answer of the console) and, where a display is available, in a window (the game logs
// "first frame presented").
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct Child {
    pid_t pid = -1;
    int input = -1;   // the child's stdin
    int output = -1;  // the child's stdout or stderr, as asked
};

Child spawn(const std::vector<std::string>& args, bool readStderr) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) std::abort();
    Child child;
    child.pid = fork();
    if (child.pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], readStderr ? 2 : 1);
        if (readStderr) {
            const int devnull = ::open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
        }
        close(in[1]);
        close(out[0]);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    child.input = in[1];
    child.output = out[0];
    return child;
}

// Reads until the text appears; false at end of output.
bool waitFor(int fd, const std::string& text) {
    std::string seen;
    char buffer[4096];
    while (seen.find(text) == std::string::npos) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

long residentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// The game's data folder for this run, removed when the benchmark program ends.
class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() / ("ck-startup-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    [[nodiscard]] std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

std::string dataFolder() {
    static const ScratchFolder folder;
    return folder.path();
}

void finish(Child& child, bool quitByCommand) {
    if (quitByCommand) {
        const std::string quit = "quit\n";
        (void)!write(child.input, quit.data(), quit.size());
    } else {
        kill(child.pid, SIGTERM);
    }
    close(child.input);
    int status = 0;
    waitpid(child.pid, &status, 0);
    close(child.output);
}

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    long rss = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Child child = spawn({CK_GAME_BINARY, "--headless", "--data-dir", dataFolder()}, false);
        const std::string tick = "tick\n";
        (void)!write(child.input, tick.data(), tick.size());
        if (!waitFor(child.output, "\"time\"")) {
            state.SkipWithError("the game gave no answer");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Idle on the boot screen for a second of game time, then measure.
        const std::string idle = "wait 1\n";
        (void)!write(child.input, idle.data(), idle.size());
        waitFor(child.output, "\"time\"");
        rss = residentKilobytes(child.pid);
        finish(child, true);
    }
    state.counters["rss_MB"] = static_cast<double>(rss) / 1024.0;
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Starts a windowed program until its first frame; false (and the benchmark skipped) when it
// shows none.
bool timeWindowStart(benchmark::State& state, const std::vector<std::string>& command, long& rss) {
    const auto start = std::chrono::steady_clock::now();
    Child child = spawn(command, true);
    if (!waitFor(child.output, "first frame presented")) {
        state.SkipWithError("the program showed no frame");
        finish(child, false);
        return false;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    usleep(1000 * 1000);
    rss = residentKilobytes(child.pid);
    finish(child, false);
    return true;
}

std::vector<std::string> windowedGame() {
    return {CK_GAME_BINARY, "--data-dir", dataFolder(), "--mute"};
}

bool displayAvailable(benchmark::State& state) {
    if (std::getenv("DISPLAY") != nullptr) return true;
    state.SkipWithError("no display: run under xvfb-run");
    return false;
}

void clearPictureCache() {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(dataFolder()) / "picture-cache", ec);
}

// Every start after the first: the pictures rasterised by an earlier start are on disk.
void BM_WindowStartToFirstFrame(benchmark::State& state) {
    if (!displayAvailable(state)) return;
    long rss = 0;
    {
        // An untimed start fills the picture cache.
        Child child = spawn(windowedGame(), true);
        waitFor(child.output, "first frame presented");
        finish(child, false);
    }
    for (auto _ : state) {
        if (!timeWindowStart(state, windowedGame(), rss)) break;
    }
    state.counters["rss_MB"] = static_cast<double>(rss) / 1024.0;
}
BENCHMARK(BM_WindowStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The very first start, or one after the art changed: every picture is rasterised.
void BM_WindowFirstStartToFirstFrame(benchmark::State& state) {
    if (!displayAvailable(state)) return;
    long rss = 0;
    for (auto _ : state) {
        clearPictureCache();  // outside the manual time
        if (!timeWindowStart(state, windowedGame(), rss)) break;
    }
    state.counters["rss_MB"] = static_cast<double>(rss) / 1024.0;
}
BENCHMARK(BM_WindowFirstStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same measure of a program that only opens an SDL window and presents one empty frame: what
// any SDL game pays before drawing anything of its own. Argument 0: SDL's default renderer, as most
// SDL programs take it; 1: the software renderer the game picks on a machine without a GPU.
void BM_EmptySdlWindowToFirstFrame(benchmark::State& state) {
    if (!displayAvailable(state)) return;
    std::vector<std::string> command{CK_EMPTY_WINDOW_BINARY};
    if (state.range(0) == 1) command.emplace_back("software");
    long rss = 0;
    for (auto _ : state) {
        if (!timeWindowStart(state, command, rss)) break;
    }
    state.counters["rss_MB"] = static_cast<double>(rss) / 1024.0;
}
BENCHMARK(BM_EmptySdlWindowToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
