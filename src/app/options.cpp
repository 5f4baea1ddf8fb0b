/*
 * Turns the argument list into options to run with, or into an exit code and the text to print.
 * CLI11 writes the plain flags straight into the result; the other values go through locals first,
 * so that a flag left out keeps the default or empty optional in Options. Window size and seed are
 * checked by hand after the parse, and the first problem found ends the work with exit code 2.
 */
#include "app/options.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <limits>
#include <sstream>

namespace ck {

namespace {

constexpr int kMinWindow = 160;
constexpr int kMaxWindow = 16384;

// "WxH" with both sides in a range a window can have.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "540x960" gives "540" and "960", while "540x960x2" gives "960x2" as
    // its second part, which fails as a number.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](std::string_view part, int& out) {
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        // The end check refuses trailing characters, at which from_chars merely stops; an empty
        // part fails through ec.
        return ec == std::errc{} && ptr == part.data() + part.size();
    };
    const std::string_view view(text);
    return number(view.substr(0, x), width) && number(view.substr(x + 1), height) && width >= kMinWindow &&
           height >= kMinWindow && width <= kMaxWindow && height <= kMaxWindow;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    CLI::App app{"Crate Keeper - push every crate onto a goal.", "cratekeeper"};
    app.set_version_flag("--version", std::string("cratekeeper ") + CK_VERSION);
    std::string dataDir, levels, window, seedText;
    // Zero means not given, since the range check on the flag starts at 1.
    int stage = 0;
    app.add_option("--data-dir", dataDir, "Folder for saved progress (default: $XDG_DATA_HOME/cratekeeper)");
    app.add_option("--levels", levels,
                   "Play the level files of another folder, or an .xsb file or folder of .xsb files as a "
                   "pack of its own");
    app.add_option("--stage", stage, "Open this stage (1-based) directly")->check(CLI::Range(1, 1000000));
    app.add_option("--window", window, "Window size in pixels, e.g. 540x960");
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    app.add_flag("--mute", o.mute, "Start with music and sound off for this run");
    app.add_flag("--headless", o.headless, "No window: read automation commands from stdin");
    // Read as text: the option parser would wrap "-1" and saturate an overlong number silently.
    app.add_option("--seed", seedText, "Random seed of a headless run");

    // CLI11 takes the arguments of a vector from its back, so they go in last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        parsed.exitCode = 0;
        parsed.output = app.help();
        return parsed;
    } catch (const CLI::CallForVersion&) {
        parsed.exitCode = 0;
        parsed.output = app.version() + "\n";
        return parsed;
    } catch (const CLI::ParseError& e) {
        parsed.exitCode = 2;
        parsed.output = std::string("cratekeeper: ") + e.what() + "\nRun with --help for the flags.\n";
        return parsed;
    }
    if (!window.empty() && !parseWindowSize(window, o.windowWidth, o.windowHeight)) {
        parsed.exitCode = 2;
        parsed.output = "cratekeeper: --window wants WIDTHxHEIGHT between " + std::to_string(kMinWindow) +
                        " and " + std::to_string(kMaxWindow) + " pixels, got '" + window + "'\n";
        return parsed;
    }
    if (!seedText.empty()) {
        const auto [ptr, ec] = std::from_chars(seedText.data(), seedText.data() + seedText.size(), o.seed);
        // For an unsigned target "-1" fails as no number, 18446744073709551616 as out of range,
        // and "12x" because ptr stops at the x.
        if (ec != std::errc{} || ptr != seedText.data() + seedText.size()) {
            parsed.exitCode = 2;
            parsed.output = "cratekeeper: --seed wants a whole number from 0 to " +
                            std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", got '" + seedText +
                            "'\n";
            return parsed;
        }
    }
    if (!dataDir.empty()) o.dataDir = dataDir;
    if (!levels.empty()) o.levels = levels;
    if (stage > 0) o.stage = stage;
    return parsed;
}

}  // namespace ck
