// Crate Keeper: the windowed game, or the headless automation console with --headless.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <istream>
#include <string>
#include <vector>

#include "app/console/interruptible_input.hpp"
#include "app/game_run.hpp"
#include "app/options.hpp"
#include "app/play_loop.hpp"
#include "app/stop_signals.hpp"

int main(int argc, char** argv) {
    // Starts behind argv[0], the program's own name, so that the parser sees flags and their
    // values only.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ck::ParsedOptions parsed = ck::parseOptions(arguments);
    if (parsed.exitCode) {
        std::fputs(parsed.output.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
        return *parsed.exitCode;
    }
    const ck::Options& options = parsed.options;
    // Built before either way to run and destroyed after it: the input below is handed its
    // descriptor, and both loops ask it whether to end.
    const ck::StopSignals stop;
    if (!options.headless) return ck::runWindow(options, stop);
    ck::InterruptibleInput input(STDIN_FILENO, stop.wakeFd());
    std::istream in(&input);
    return ck::runHeadless(options, in, std::cout, stop);
}
