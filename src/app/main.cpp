// Crate Keeper: the windowed game, or the headless automation console with --headless.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_run.hpp"
#include "app/options.hpp"
#include "app/play_loop.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ck::ParsedOptions parsed = ck::parseOptions(arguments);
    if (parsed.exitCode) {
        std::fputs(parsed.output.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
        return *parsed.exitCode;
    }
    const ck::Options& options = parsed.options;
    return options.headless ? ck::runHeadless(options, std::cin, std::cout) : ck::runWindow(options);
}
